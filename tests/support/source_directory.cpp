/*
 * Returns FLOE_SOURCE_DIR when set, else the current directory, always as an absolute path.
 */
#include "tests/support/source_directory.h"

#include <cstdlib>

std::filesystem::path sourceDirectory() {
    const char* source = std::getenv("FLOE_SOURCE_DIR");
    return std::filesystem::absolute(source ? std::filesystem::path(source)
                                            : std::filesystem::current_path());
}
