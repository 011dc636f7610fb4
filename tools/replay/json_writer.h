// A minimal writer of one JSON object per line, with floats printed so that
// they read back exactly.
#pragma once

#include <string>

class JsonWriter {
public:
    void beginObject(const char* key = nullptr);
    void endObject();
    void beginArray(const char* key = nullptr);
    void endArray();
    void value(const char* key, int number);
    void value(const char* key, unsigned long long number);
    void value(const char* key, bool flag);
    void value(const char* key, float number);  // %.9g; non-finite as "nan", "inf", "-inf"
    void value(const char* key, const std::string& text);
    void null(const char* key);

    const std::string& text() const { return text_; }

private:
    void open(const char* key);
    void closeNesting(char bracket);

    std::string text_;
    bool needComma_ = false;
};

// The text as a JSON string literal, quotes included.
std::string jsonString(const std::string& text);
