#pragma once

class QWidget;

// The width a window needs for its title bar to show its title whole as the window manager
// writes it: bold, with the program's name after it, beside the icon and three buttons.
int titleBarWidth(const QWidget &window);
