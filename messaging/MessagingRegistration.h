#pragma once

class StationRegistry;

// Registers the outbox window, the chat tab and the store-message intake with the main window.
void registerMessaging(StationRegistry &registry);
