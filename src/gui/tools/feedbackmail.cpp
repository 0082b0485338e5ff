/*
 * Builds the texts the support window hands to other programs. BuildMailFields gathers the subject
 * and recipients from the account table, and BuildMailAddress packs those fields into a mailto
 * address with every subject and body byte percent-encoded. The mail-client helpers find and name
 * the client program. For the donation form, EncodeFormValue writes form data, and
 * BuildAutoPostPage decodes it again into hidden fields of a page that submits itself.
 */
#include "gui/tools/feedbackmail.h"

#include "core/base/makerinfo.h"
#include "core/platform/desktopentries.h"
#include "core/platform/process.h"

#include <algorithm>

namespace sq {
namespace {

// digits holds sixteen characters and the high nibble is written first, so byte 0x2F with
// upper-case digits gives "%2F".
void appendHex(std::string& out, unsigned char byte, const char* digits)
{
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

void appendAddress(std::string& list, const std::string& address)
{
    if (address.empty())
        return; // an account without an address reaches no one
    // ";" goes only between addresses: "a" then "b" gives "a;b", and since empty addresses return
    // early there is never a leading or doubled ";".
    if (!list.empty())
        list += ';';
    list += address;
}

} // namespace

MailFields BuildMailFields(MailPage page, const std::array<AccountEntry, 11>& accounts,
                           std::string_view title, std::string_view version, std::string_view release)
{
    MailFields mail;
    // Support, title "Tool", version "1.2" and release "6" give "Support request for:  Tool v1.2
    // (Release 6)".
    mail.subject = page == MailPage::Support ? "Support request for:  " : "Donation request for:  ";
    mail.subject.append(title).append(" v").append(version).append("  (Release ").append(release).append(")");
    // Entry 0 of the table is never read; any role other than 1 or 2 leaves the account out of
    // both lists.
    for (std::size_t i = 1; i < accounts.size(); ++i) {
        const AccountEntry& account = accounts[i];
        const int role = page == MailPage::Support ? account.supportMailRole : account.donationMailRole;
        if (role == 1)
            appendAddress(mail.recipients, account.emailAddress);
        else if (role == 2)
            appendAddress(mail.copyRecipients, account.emailAddress);
    }
    return mail;
}

std::string EncodeMailBytes(std::string_view text)
{
    std::string out;
    // Each byte grows to exactly three characters, so this reserve is the final size.
    out.reserve(text.size() * 3);
    for (const char c : text)
        appendHex(out, static_cast<unsigned char>(c), "0123456789ABCDEF");
    return out;
}

std::string BuildMailAddress(const MailFields& mail)
{
    // The "?" and each closing "&" are written even when nothing follows, so an address with
    // recipients alone ends in "?"; recipients and copy recipients are not encoded.
    std::string address = "mailto:" + mail.recipients + "?";
    if (!mail.copyRecipients.empty())
        address += "cc=" + mail.copyRecipients + "&";
    if (!mail.subject.empty())
        address += "subject=" + EncodeMailBytes(mail.subject) + "&";
    if (!mail.body.empty())
        address += "body=" + EncodeMailBytes(mail.body) + "&";
    // The attachment goes in double quotes without any encoding.
    if (!mail.attachment.empty())
        address += "file=\"" + mail.attachment + "\"&";
    return address;
}

std::string EncodeFormValue(std::string_view text)
{
    // For example "a b&c" gives "a+b%26c": the blank becomes "+" and "&" is not in the kept set.
    static constexpr std::string_view kept = "!$'()*-._@";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alphanumeric || kept.find(c) != std::string_view::npos)
            out += c;
        else if (c == ' ')
            out += '+';
        else
            appendHex(out, byte, "0123456789abcdef");
    }
    return out;
}

std::string MailClientFile(std::string_view execLine)
{
    // Only the first word SplitExecLine gives counts; it is replaced by its full path when found
    // on PATH and kept as written otherwise.
    const std::vector<std::string> words = SplitExecLine(execLine);
    if (words.empty())
        return {};
    std::string path = FindProgramInPath(words.front());
    return path.empty() ? words.front() : path;
}

std::string MailClientNote(std::string_view description, std::string_view version)
{
    std::string note = "Note: an e-mail will be generated using your default client [";
    note.append(description).append(" v").append(version).append("]");
    return note;
}

} // namespace sq

namespace sq {
namespace {

// -1 marks a character that is not a hexadecimal digit, which makes decodeFormValue copy the "%"
// literally.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes the form encoding of one name or value.
std::string decodeFormValue(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%26" gives 2 * 16 + 6 = 38, the character "&".
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Escapes the five characters that matter in element text and in double-quoted attribute values.
std::string escapeHtml(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string BuildAutoPostPage(std::string_view action, std::string_view formData)
{
    // Maker().name is the page title; the body's onload submits the first form as soon as the page
    // has loaded.
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                       escapeHtml(Maker().name) +
                       "</title></head>\n<body onload=\"document.forms[0].submit()\">\n<form method=\"post\" "
                       "enctype=\"application/x-www-form-urlencoded\" action=\"" +
                       escapeHtml(action) + "\">\n";
    while (!formData.empty()) {
        // find returns npos when no "&" remains, and min turns that into the length, so the last
        // pair runs to the end.
        const std::size_t end = std::min(formData.find('&'), formData.size());
        const std::string_view pair = formData.substr(0, end);
        // Skipping end + 1 also drops the "&", and the min keeps the last pair from skipping past
        // the end; "a=1&b" yields the pairs "a=1" and "b".
        formData.remove_prefix(std::min(end + 1, formData.size()));
        const std::size_t equals = std::min(pair.find('='), pair.size());
        const std::string_view name = pair.substr(0, equals);
        // A pair without "=" gets an empty value, so "b" becomes name "b" with value "".
        const std::string_view value = equals < pair.size() ? pair.substr(equals + 1) : std::string_view{};
        page += "<input type=\"hidden\" name=\"" + escapeHtml(decodeFormValue(name)) + "\" value=\"" +
                escapeHtml(decodeFormValue(value)) + "\">\n";
    }
    // Without scripting the form is not sent by itself, so the noscript button lets the user
    // submit it.
    page += "<noscript><input type=\"submit\" value=\"Continue\"></noscript>\n</form>\n</body></html>\n";
    return page;
}

} // namespace sq
