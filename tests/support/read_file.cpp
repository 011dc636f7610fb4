/*
 * Copies a file's bytes unchanged into one string through its stream buffer.
 */
#include "tests/support/read_file.h"

#include <fstream>
#include <sstream>

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
