// IsPlainWebAddress: the only addresses the game hands to a browser: http:// or https://, a
// host, and only visible ASCII characters (no spaces or controls), at most 2048 characters.
// Nothing else the game is handed can turn into a file, a command or an opener's option.
#pragma once

#include <string_view>

bool IsPlainWebAddress(std::string_view url);
