#pragma once
// The texts behind the support window: the fields of the support and donation e-mails, the
// "mailto:" address that carries them to the default e-mail client, the note naming that
// client, and the form encoding of the donation form.

#include "core/base/apptables.h"

#include <array>
#include <string>
#include <string_view>

namespace sq {

// One e-mail: recipients and copy recipients joined by ";".
struct MailFields
{
    std::string recipients;
    std::string copyRecipients;
    std::string subject;
    std::string body;
    std::string attachment;
};

enum class MailPage
{
    Support = 1,
    Donation = 2
};

// The e-mail of a page: recipients are the accounts whose role for the page is 1, copy
// recipients those whose role is 2, in table order; the subject names the program and its
// version ("1.2.6.14") and release ("6").
[[nodiscard]] MailFields BuildMailFields(MailPage page, const std::array<AccountEntry, 11>& accounts,
                                         std::string_view title, std::string_view version,
                                         std::string_view release);

// Every byte as "%" and two upper-case hexadecimal digits, letters and digits included.
[[nodiscard]] std::string EncodeMailBytes(std::string_view text);

// "mailto:" + recipients + "?" followed by the cc, subject, body and file parts that are not
// empty, each closed by "&".
[[nodiscard]] std::string BuildMailAddress(const MailFields& mail);

// Form encoding: letters, digits, ! $ ' ( ) * - . _ and @ stay, a blank becomes "+", every
// other byte "%" and two lower-case hexadecimal digits.
[[nodiscard]] std::string EncodeFormValue(std::string_view text);

// The mail client's file from the command of its desktop entry (its Exec value): the program,
// with its folder when it is found on PATH. An empty command (no mail client) gives an empty name.
[[nodiscard]] std::string MailClientFile(std::string_view execLine);

// "Note: an e-mail will be generated using your default client [" + description + " v" +
// version + "]".
[[nodiscard]] std::string MailClientNote(std::string_view description, std::string_view version);

} // namespace sq

namespace sq {

// A small HTML page that posts the given form data (as EncodeFormValue writes it, pairs joined
// by "&") to the action address as soon as a browser opens it; names and values are written
// as hidden fields, escaped for HTML.
[[nodiscard]] std::string BuildAutoPostPage(std::string_view action, std::string_view formData);

} // namespace sq
