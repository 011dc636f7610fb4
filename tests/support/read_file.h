// A whole file as text, for tests that read logs, scripts and kept digests.
#pragma once

#include <filesystem>
#include <string>

// The file's bytes; empty where it cannot be read.
std::string readFile(const std::filesystem::path& path);
