/*
 * Hands keys and texts to the page as null-terminated copies, since a string_view need not end in
 * a null, and takes ownership of the strings that come back.
 */
#include "web/PageStorage.h"

#include <cstdlib>

#include "web/PageBridge.h"

namespace web {

namespace {

std::string taken(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

}  // namespace

engine::TextStorage::Read PageStorage::read(std::string_view key) {
    char* text = nullptr;
    char* error = nullptr;
    const int found = tb_storage_read(std::string(key).c_str(), &text, &error);
    if (found < 0) return {std::nullopt, taken(error)};
    if (found == 0) return {};
    return {taken(text), {}};
}

bool PageStorage::write(std::string_view key, std::string_view text, std::string& error) {
    char* why = nullptr;
    // On success error is left as the caller had it.
    if (tb_storage_write(std::string(key).c_str(), std::string(text).c_str(), &why)) return true;
    error = taken(why);
    return false;
}

}  // namespace web
