#pragma once
// Accession numbers in a definition line: every word with at least two "|", such as
// gi|42|ref|NP_7.1|, without one trailing "|", listed with ", " between them.

#include <string>
#include <string_view>

namespace sq {

[[nodiscard]] std::string ExtractAccessionNumbers(std::string_view name);

} // namespace sq
