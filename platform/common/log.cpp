#include "platform/common/log.h"

#include <cstdio>

namespace kitlog {
namespace {
std::FILE* file = nullptr;
std::vector<std::string> memory;
}  // namespace

void open(const std::string& path) {
    close();
    std::remove(path.c_str());
    file = std::fopen(path.c_str(), "w");
    memory.clear();
}

void appendLine(const std::string& text, const std::string& path) {
    memory.push_back(text);
    if (std::FILE* other = std::fopen(path.c_str(), "a")) {
        std::fputs(text.c_str(), other);
        std::fputc('\n', other);
        std::fclose(other);
    }
}

void close() {
    if (file) std::fclose(file);
    file = nullptr;
}

void line(const std::string& text) {
    memory.push_back(text);
    if (file) {
        std::fputs(text.c_str(), file);
        std::fputc('\n', file);
        std::fflush(file);
    }
}

const std::vector<std::string>& lines() { return memory; }

void clearMemory() { memory.clear(); }

}  // namespace kitlog
