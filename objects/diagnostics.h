#pragma once

#include <QString>

// The program's diagnostic lines. Each is written whole and flushed at once, so that a line is
// on the terminal (or in the observer's log file) the moment it happens, in order with the other
// stream, and is not lost with a buffer when the program is killed. Texts go out in UTF-8.

// One line on standard output; the line end is added.
void log_line(const QString &line);

// One line on standard error (failures, refused commands); the line end is added.
void log_error(const QString &line);

// Text on standard output exactly as given: for text that carries its own line ends.
void log_text(const QString &text);
