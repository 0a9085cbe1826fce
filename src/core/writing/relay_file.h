#pragma once
// The relay file's two protocol versions. Version 1 holds the text's GBK
// bytes as they are; version 2 the text cipher's bytes of it under the fixed
// key text of the password "#" (cipher::keyTextOf("#")). Nothing in the file
// says which version it is.
#include <optional>
#include <string>
#include <string_view>

namespace penvox::relay {

enum class Version { V1, V2 };

std::string encode(std::string_view gbkText, Version version);

// The text of a relay file. Version 1 takes the bytes up to the first zero
// byte. Version 2 decrypts them; a result that is not valid GBK text (a
// version 1 file, or a damaged one) is refused, so nothing garbled is taken in.
std::optional<std::string> decode(std::string_view bytes, Version version);

}  // namespace penvox::relay
