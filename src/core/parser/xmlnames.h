#pragma once
// Query and subject names of a BLAST XML report as the text report of the same search shows
// them. XML gives an identifier and a definition line apart; the text hides identifiers that
// BLAST+ made up itself (Query_1, the database ordinal gnl|BL_ORD_ID|13), shows the accession
// of a gi-bearing identifier list and writes the definition line after it.

#include <string>
#include <string_view>

namespace sq {

// The name of a query: its identifier (unless made up) and its definition line.
[[nodiscard]] std::string ShownQueryName(std::string_view id, std::string_view definition);

// The name of a subject on its hit's ">" line. The older programs (blastall) show identifier
// lists whole (fullIds): "gi|42|ref|NP_7.1| definition". A hit of identical sequences joins
// their titles: "title >gi|9|gb|AAB9.1| title2" shows as "AC1.1 title AAB9.1 title2".
[[nodiscard]] std::string ShownSubjectName(std::string_view id, std::string_view definition,
                                           bool fullIds = false);

} // namespace sq
