// The repository's root, where the data files and the kept digests are.
#pragma once

#include <filesystem>

// FLOE_SOURCE_DIR (which the test programs' main sets to the source tree unless
// the caller chose another), else the current directory; made absolute against
// the current directory, so callers that change directory ask first.
std::filesystem::path sourceDirectory();
