#pragma once

class TFDataMember;

// Gives the members window's popup its entries: gift flags and points reset, the point
// exchange and its history, one spend per point for all, the deposit raised or lowered
// with its receipt, and the deposit history. Each change needs its right.
void installMemberMenu(TFDataMember &window);
