// CountdownText: a number of seconds as "mm:ss", the minutes and seconds components of the
// time span, each with at least two digits. Whole hours are dropped (3725 s reads 02:05), so
// a clock that was given an hour or more shows only the part within the hour. Parts are
// truncated toward zero, so 89.5 s reads 01:29 and -0.5 s reads 00:00.
#pragma once

#include <string>

std::string CountdownText(float seconds);
