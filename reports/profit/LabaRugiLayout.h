#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QHBoxLayout;
class QWidget;

// A row of the profit pages: each widget after its caption (none when empty), then a stretch.
QHBoxLayout *captionedRow(std::initializer_list<std::pair<QString, QWidget *>> fields);
