/*
 * Turns an HTML BLAST report into plain text for the parser. CollectHtmlText keeps the pieces
 * between each '>' and the following '<'. ReplaceHtmlEntities then rewrites the entities in a
 * fixed order. WriteHtmlReportText reads the whole file, applies both, and writes the result as
 * one line ended by CR LF. Each failure carries errno, or EIO when errno is zero, with a message
 * naming the step and the file.
 */
#include "core/parser/htmlreport.h"

#include "core/parser/textsearch.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace sq {

namespace {

struct Entity
{
    std::string_view name;
    std::string_view text;
};

// Order matters: "&amp;" is replaced after "&gt;" and "&lt;", so "&amp;gt;" ends as the text
// "&gt;" and not as ">".
constexpr std::array<Entity, 6> Entities = {
    {{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}, {"&nbsp;", " "}, {"&quot;", "\""}, {"&copy;", "\xA9"}}};

void replaceNoCase(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = findNoCase(text, from, 0);
    if (at == NotFound)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    // Each search resumes after the last match in the original text, so a replacement is never
    // searched again: replacing "&amp;" in "&amp;amp;" gives "&amp;".
    for (; at != NotFound; at = findNoCase(text, from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    out.append(text, done);
    text = std::move(out);
}

} // namespace

bool IsHtmlReportName(std::string_view fileName)
{
    // Only '/' separates folders, so a dot in a folder's name never counts as the extension.
    const std::size_t slash = fileName.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view extension = name.substr(dot);
    // Equal sizes plus a match at offset 0 make this a case-blind comparison of the whole
    // extension, so ".HTM" counts and ".html5" does not.
    for (const std::string_view html : {".htm", ".html", ".htt"})
        if (extension.size() == html.size() && findNoCase(extension, html, 0) == 0)
            return true;
    return false;
}

std::string CollectHtmlText(std::string_view html)
{
    std::string text;
    text.reserve(html.size());
    // Text before the first '>' is lost, and so is text after the last '>' that no '<' follows:
    // "<p>a</p>b" gives "a".
    for (std::size_t open = html.find('>'); open != std::string_view::npos;) {
        const std::size_t close = html.find('<', open + 1);
        if (close == std::string_view::npos)
            break;
        text.append(html.substr(open + 1, close - open - 1));
        open = html.find('>', close + 1);
    }
    return text;
}

void ReplaceHtmlEntities(std::string& text)
{
    for (const Entity& entity : Entities)
        replaceNoCase(text, entity.name, entity.text);
}

Expected<void> WriteHtmlReportText(const std::string& htmlFile, const std::string& textFile)
{
    std::ifstream in(htmlFile, std::ios::binary);
    if (!in)
        return Failure{errno != 0 ? errno : EIO, "Reset: " + htmlFile};
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Failure{errno != 0 ? errno : EIO, "BlockRead: " + htmlFile};
    std::string text = CollectHtmlText(html);
    ReplaceHtmlEntities(text);
    std::ofstream out(textFile, std::ios::binary | std::ios::trunc);
    if (!out)
        return Failure{errno != 0 ? errno : EIO, "Rewrite: " + textFile};
    out << text << "\r\n";
    // Closing before the check means a failure of the final flush is reported too.
    out.close();
    if (!out)
        return Failure{errno != 0 ? errno : EIO, "WriteLn: " + textFile};
    return {};
}

} // namespace sq
