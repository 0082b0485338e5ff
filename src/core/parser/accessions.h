#pragma once
// Accession numbers in a definition line: every word with at least two "|", such as
// gi|42|ref|NP_7.1|, without one trailing "|", listed with ", " between them. Today's reports
// name a sequence by its bare accession.version (XP_172447.1 actin): a first word without "|"
// of that form comes first in the list.

#include <string>
#include <string_view>

namespace sq {

[[nodiscard]] std::string ExtractAccessionNumbers(std::string_view name);

} // namespace sq
