/*
 * Builds compact JSON text in one string. Each begin or value call first runs open, which writes a
 * comma when needComma_ says an earlier element sits at the same level, then the quoted key when
 * one is given. Opening a bracket clears the flag so its first member gets no comma, and values
 * and closing brackets set it. Nesting is not tracked, so callers must pair each begin with its
 * end and give keys only inside objects.
 */
#include "tools/replay/json_writer.h"

#include <cmath>
#include <cstdio>

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;  // UTF-8 passes through
        }
    }
    return quoted + "\"";
}

void JsonWriter::open(const char* key) {
    if (needComma_) text_ += ',';
    if (key) text_ += jsonString(key) + ':';
}

void JsonWriter::closeNesting(char bracket) {
    text_ += bracket;
    needComma_ = true;
}

void JsonWriter::beginObject(const char* key) {
    open(key);
    text_ += '{';
    needComma_ = false;
}

void JsonWriter::endObject() { closeNesting('}'); }

void JsonWriter::beginArray(const char* key) {
    open(key);
    text_ += '[';
    needComma_ = false;
}

void JsonWriter::endArray() { closeNesting(']'); }

void JsonWriter::value(const char* key, int number) {
    open(key);
    text_ += std::to_string(number);
    needComma_ = true;
}

void JsonWriter::value(const char* key, unsigned long long number) {
    open(key);
    text_ += std::to_string(number);
    needComma_ = true;
}

void JsonWriter::value(const char* key, bool flag) {
    open(key);
    text_ += flag ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::value(const char* key, float number) {
    open(key);
    if (std::isnan(number)) {
        // JSON has no literal for non-finite numbers, so they are written as strings.
        text_ += "\"nan\"";
    } else if (std::isinf(number)) {
        text_ += number > 0 ? "\"inf\"" : "\"-inf\"";
    } else {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(number));
        text_ += digits;
    }
    needComma_ = true;
}

void JsonWriter::value(const char* key, const std::string& text) {
    open(key);
    text_ += jsonString(text);
    needComma_ = true;
}

void JsonWriter::null(const char* key) {
    open(key);
    text_ += "null";
    needComma_ = true;
}
