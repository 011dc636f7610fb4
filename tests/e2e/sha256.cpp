/*
 * Hashes a text with OpenSSL's one-shot EVP_Digest, then spells the digest as lowercase hex.
 */
#include "tests/e2e/sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>

std::string sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        // Each byte fills two digits plus the terminator, so 0x0a gives "0a" and SHA-256's 32
        // bytes give 64 characters.
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}
