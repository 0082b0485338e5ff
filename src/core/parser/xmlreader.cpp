// The streaming reader of BLAST XML reports: expat reads the file block by block and hands over
// elements as they start and end; the reader keeps the texts of the current query, hit and HSP
// only, so memory stays flat however big the report is.

#include "core/base/messages.h"
#include "core/parser/parsecontext.h"
#include "core/parser/xmlfields.h"
#include "core/parser/xmlrows.h"

#include <expat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sq {

namespace {

constexpr int CutOffQuestion = 40;
constexpr int ReadBlockSize = 1 << 20;
// The longest text kept from one element: names as the text parser allows them, alignments of
// ten million columns, and short numbers.
constexpr std::size_t MaxNameText = 20000;
constexpr std::size_t MaxSequenceText = 10'000'000;
constexpr std::size_t MaxNumberText = 100;

// The elements that open or close a part of the report.
enum class Part : std::uint8_t
{
    Iterations = static_cast<std::uint8_t>(XmlField::Count),
    Iteration,
    IterationHits,
    Hit,
    HitHsps,
    Hsp
};

using ElementCode = std::uint8_t;
constexpr ElementCode OtherElement = 0xFF;
constexpr std::size_t MaxElementName = 32;

// The codes of the elements read, found by the length of the name and then its bytes: most
// elements of a report are looked up twice, so this is much faster than hashing the name.
class ElementTable
{
public:
    ElementTable()
    {
        for (std::size_t i = 0; i < XmlFieldElements.size(); ++i)
            add(XmlFieldElements[i], static_cast<ElementCode>(i));
        add("BlastOutput_iterations", static_cast<ElementCode>(Part::Iterations));
        add("Iteration", static_cast<ElementCode>(Part::Iteration));
        add("Iteration_hits", static_cast<ElementCode>(Part::IterationHits));
        add("Hit", static_cast<ElementCode>(Part::Hit));
        add("Hit_hsps", static_cast<ElementCode>(Part::HitHsps));
        add("Hsp", static_cast<ElementCode>(Part::Hsp));
    }

    [[nodiscard]] ElementCode find(const char* name) const noexcept
    {
        const std::size_t length = std::strlen(name);
        if (length == 0 || length >= MaxElementName)
            return OtherElement;
        for (const Entry& entry : m_byLength[length])
            if (entry.name.back() == name[length - 1] && entry.name.front() == name[0] &&
                std::memcmp(entry.name.data(), name, length) == 0)
                return entry.code;
        return OtherElement;
    }

private:
    struct Entry
    {
        std::string_view name;
        ElementCode code;
    };

    void add(std::string_view name, ElementCode code) { m_byLength[name.size()].push_back({name, code}); }

    std::array<std::vector<Entry>, MaxElementName> m_byLength;
};

const ElementTable& elementTable()
{
    static const ElementTable table;
    return table;
}

std::size_t maxTextOf(XmlField field)
{
    switch (field) {
    case XmlField::QuerySequence:
    case XmlField::HitSequence:
    case XmlField::Midline:
        return MaxSequenceText;
    case XmlField::Program:
    case XmlField::Version:
    case XmlField::Database:
    case XmlField::ReportQueryId:
    case XmlField::ReportQueryDef:
    case XmlField::QueryId:
    case XmlField::QueryDef:
    case XmlField::HitId:
    case XmlField::HitDef:
        return MaxNameText;
    default:
        return MaxNumberText;
    }
}

class XmlReportReader
{
public:
    explicit XmlReportReader(ParseContext& ctx) : m_ctx(ctx), m_parser(XML_ParserCreate(nullptr)) {}
    ~XmlReportReader()
    {
        if (m_parser != nullptr)
            XML_ParserFree(m_parser);
    }
    XmlReportReader(const XmlReportReader&) = delete;
    XmlReportReader& operator=(const XmlReportReader&) = delete;

    std::uint8_t read(int fd);

private:
    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEnd(void* data, const XML_Char* name);
    static void XMLCALL onText(void* data, const XML_Char* text, int length);
    static void XMLCALL onEntityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*);
    static void XMLCALL onSkippedEntity(void* data, const XML_Char* name, int parameterEntity);

    void start(const char* name);
    void end();
    void text(std::string_view text);
    std::uint8_t openPart(Part part);
    std::uint8_t closePart(Part part);
    std::uint8_t beginQuery();
    // Stops the parse after a failure that has been shown (result 1).
    void stopIf(std::uint8_t result);
    // Stops the parse with a fault of the document at the current place.
    void stopWithFault(std::string_view text, const std::string& fault);
    std::uint8_t showFault(std::string_view text, const std::string& fault);
    std::uint8_t readFailure(int error);
    // A report that ends inside its document was cut off: read up to its last complete HSP when
    // the caller allows it (or the user says so), as a cut-off text report.
    std::uint8_t readCutOff();
    std::uint8_t finish();

    ParseContext& m_ctx;
    XML_Parser m_parser;
    const ElementTable& m_elements = elementTable();
    XmlValues m_values;
    XmlReportKind m_kind;
    int m_depth = 0;
    std::vector<ElementCode> m_open; // the codes of the elements open, outermost first
    // The text being collected; the character data handler is set only while there is one.
    std::string* m_collecting = nullptr;
    XmlField m_collectingField = XmlField::Count;
    bool m_stopped = false;
    bool m_started = false;
    bool m_queryOpen = false;
    bool m_hitOpen = false;
    std::int64_t m_hspsRead = 0;    // HSPs whose element closed
    std::int64_t m_hspsOfQuery = 0; // of them, those of the query open
    bool m_queryCounted = false;    // the query open counts as a query of its own (no later round)
};

// The faults of a document that ends before its root element closes.
bool endsInsideDocument(XML_Error error)
{
    return error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_UNCLOSED_TOKEN ||
           error == XML_ERROR_PARTIAL_CHAR || error == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

void XMLCALL XmlReportReader::onStart(void* data, const XML_Char* name, const XML_Char**)
{
    static_cast<XmlReportReader*>(data)->start(name);
}

void XMLCALL XmlReportReader::onEnd(void* data, const XML_Char*)
{
    static_cast<XmlReportReader*>(data)->end();
}

void XMLCALL XmlReportReader::onText(void* data, const XML_Char* text, int length)
{
    static_cast<XmlReportReader*>(data)->text(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL XmlReportReader::onEntityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int,
                                                  const XML_Char*, const XML_Char*, const XML_Char*,
                                                  const XML_Char*)
{
    // A report declares no entities: expanding them could make a small file endless.
    static_cast<XmlReportReader*>(data)->stopWithFault("Malformed XML",
                                                       "entity declaration (" + std::string(name) + ")");
}

void XMLCALL XmlReportReader::onSkippedEntity(void* data, const XML_Char* name, int)
{
    static_cast<XmlReportReader*>(data)->stopWithFault("Malformed XML",
                                                       "undefined entity (&" + std::string(name) + ";)");
}

void XmlReportReader::start(const char* name)
{
    if (m_stopped)
        return;
    if (m_depth++ == 0 && std::strcmp(name, "BlastOutput") != 0) {
        stopWithFault("No BLAST XML report", "root element <" + std::string(name) + ">, not <BlastOutput>");
        return;
    }
    const ElementCode code = m_elements.find(name);
    m_open.push_back(code);
    if (code == OtherElement)
        return;
    if (code < static_cast<ElementCode>(XmlField::Count)) {
        m_collectingField = static_cast<XmlField>(code);
        m_collecting = &m_values[m_collectingField];
        m_collecting->clear();
        XML_SetCharacterDataHandler(m_parser, onText);
        return;
    }
    stopIf(openPart(static_cast<Part>(code)));
}

void XmlReportReader::end()
{
    --m_depth;
    if (m_collecting != nullptr) {
        m_collecting = nullptr;
        XML_SetCharacterDataHandler(m_parser, nullptr);
    }
    if (m_stopped || m_open.empty())
        return;
    const ElementCode code = m_open.back();
    m_open.pop_back();
    if (code != OtherElement && code >= static_cast<ElementCode>(XmlField::Count))
        stopIf(closePart(static_cast<Part>(code)));
}

void XmlReportReader::text(std::string_view text)
{
    if (m_collecting->size() + text.size() > maxTextOf(m_collectingField)) {
        stopWithFault("XML element too long",
                      "<" + std::string(XmlFieldElements[static_cast<std::size_t>(m_collectingField)]) +
                          "> holds more than " + std::to_string(maxTextOf(m_collectingField)) +
                          " characters");
        return;
    }
    m_collecting->append(text);
}

std::uint8_t XmlReportReader::openPart(Part part)
{
    switch (part) {
    case Part::Iterations:
    case Part::Iteration:
        if (!m_started) {
            m_started = true;
            if (StartXmlReport(m_ctx, m_values, m_kind) != 0)
                return 1;
        }
        if (part == Part::Iteration)
            for (const XmlField field :
                 {XmlField::IterationNumber, XmlField::QueryId, XmlField::QueryDef, XmlField::QueryLength,
                  XmlField::DatabaseSequences, XmlField::DatabaseLetters, XmlField::EffectiveSpace,
                  XmlField::Kappa, XmlField::Lambda, XmlField::Entropy})
                m_values[field].clear();
        m_queryOpen = false;
        return 0;
    case Part::IterationHits:
        return beginQuery();
    case Part::Hit:
        for (const XmlField field : {XmlField::HitId, XmlField::HitDef, XmlField::HitLength})
            m_values[field].clear();
        m_hitOpen = false;
        return 0;
    case Part::HitHsps:
        m_hitOpen = true;
        return beginQuery() != 0 || StartXmlHit(m_ctx, m_values, m_kind) != 0 ? 1 : 0;
    case Part::Hsp:
        for (std::size_t i = static_cast<std::size_t>(XmlField::BitScore);
             i <= static_cast<std::size_t>(XmlField::Midline); ++i)
            m_values[static_cast<XmlField>(i)].clear();
        return 0;
    }
    return 0;
}

std::uint8_t XmlReportReader::closePart(Part part)
{
    switch (part) {
    case Part::Iteration:
        if (beginQuery() != 0)
            return 1;
        FinishXmlQuery(m_ctx, m_values, m_kind);
        m_queryOpen = false;
        return 0;
    case Part::Hsp:
        if (!m_hitOpen && (beginQuery() != 0 || StartXmlHit(m_ctx, m_values, m_kind) != 0))
            return 1;
        m_hitOpen = true;
        if (AddXmlHsp(m_ctx, m_values, m_kind) != 0)
            return 1;
        ++m_hspsRead;
        ++m_hspsOfQuery;
        return 0;
    default:
        return 0;
    }
}

std::uint8_t XmlReportReader::beginQuery()
{
    if (m_queryOpen)
        return 0;
    m_queryOpen = true;
    if (!m_started) {
        m_started = true;
        if (StartXmlReport(m_ctx, m_values, m_kind) != 0)
            return 1;
    }
    const std::int32_t queriesBefore = m_ctx.queriesRead;
    if (StartXmlQuery(m_ctx, m_values, m_kind) != 0)
        return 1;
    m_queryCounted = m_ctx.queriesRead != queriesBefore;
    m_hspsOfQuery = 0;
    return 0;
}

void XmlReportReader::stopIf(std::uint8_t result)
{
    if (result == 0 || m_stopped)
        return;
    m_stopped = true;
    XML_StopParser(m_parser, XML_FALSE);
}

void XmlReportReader::stopWithFault(std::string_view text, const std::string& fault)
{
    if (m_stopped)
        return;
    stopIf(showFault(text, fault));
}

// The fault's place in the details: "line 12, column 5: mismatched tag" (columns count from 1).
std::uint8_t XmlReportReader::showFault(std::string_view text, const std::string& fault)
{
    const std::string place = "line " + std::to_string(XML_GetCurrentLineNumber(m_parser)) + ", column " +
                              std::to_string(XML_GetCurrentColumnNumber(m_parser) + 1) + ": " + fault;
    const std::string note = DiscardCsvRun(m_ctx);
    return ReportParseFailure(
        m_ctx, Failure{0, place + "\r\n" + FormatErrorContext(m_ctx) + note, 7, std::string(text)},
        XmlReaderOrigin);
}

std::uint8_t XmlReportReader::readFailure(int error)
{
    const std::string note = DiscardCsvRun(m_ctx);
    return ReportParseFailure(m_ctx, Failure{error, "Could not read " + m_ctx.shownName + note},
                              XmlReaderOrigin);
}

std::uint8_t XmlReportReader::readCutOff()
{
    Failure truncated{0, "File: " + m_ctx.shownName, 7, "The Output file seems to be truncated"};
    ShowFailure(truncated, XmlReaderOrigin);
    if (m_hspsRead == 0 || m_ctx.options.cutOffReports == CutOffReports::Refuse ||
        (m_ctx.options.cutOffReports == CutOffReports::Ask &&
         ShowErrorMessage(CutOffQuestion, "", XmlReaderOrigin, "File: " + m_ctx.shownName) != 1)) {
        m_ctx.failure = std::move(truncated);
        return 1;
    }
    m_ctx.cutOff = true;
    m_ctx.record->File.CutOff = true;
    // A query cut before its first complete HSP is left out, as its hits are.
    if (m_queryOpen && m_hspsOfQuery == 0 && m_queryCounted)
        --m_ctx.queriesRead;
    return finish();
}

std::uint8_t XmlReportReader::finish()
{
    if (m_ctx.queriesRead < 1)
        return FailParsing(m_ctx, "Parsing NO Query", XmlReaderOrigin);
    m_ctx.record->Rows.resize(static_cast<std::size_t>(m_ctx.rowIndex));
    return 0;
}

std::uint8_t XmlReportReader::read(int fd)
{
    if (m_parser == nullptr)
        return FailParsing(m_ctx, "Out of Memory, increase your swap file size", XmlReaderOrigin);
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, onStart, onEnd);
    m_open.reserve(16);
    XML_SetEntityDeclHandler(m_parser, onEntityDeclaration);
    XML_SetSkippedEntityHandler(m_parser, onSkippedEntity);
    for (;;) {
        void* buffer = XML_GetBuffer(m_parser, ReadBlockSize);
        if (buffer == nullptr)
            return FailParsing(m_ctx, "Out of Memory, increase your swap file size", XmlReaderOrigin);
        ssize_t count = 0;
        do
            count = ::read(fd, buffer, ReadBlockSize);
        while (count < 0 && errno == EINTR);
        if (count < 0)
            return readFailure(errno);
        AddBytesRead(m_ctx, static_cast<std::size_t>(count));
        ProcessPendingEvents(m_ctx, false);
        const XML_Status status = XML_ParseBuffer(m_parser, static_cast<int>(count), count == 0);
        if (m_stopped)
            return 1;
        if (status != XML_STATUS_OK && count == 0 && endsInsideDocument(XML_GetErrorCode(m_parser)))
            return readCutOff();
        if (status != XML_STATUS_OK)
            return showFault("Malformed XML", XML_ErrorString(XML_GetErrorCode(m_parser)));
        if (count == 0)
            return finish();
    }
}

} // namespace

std::uint8_t ReadXmlReport(ParseContext& ctx)
{
    const int fd = ::open(ctx.fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ReportParseFailure(ctx, Failure{errno, "Could not open " + ctx.shownName}, XmlReaderOrigin);
    struct stat status;
    ctx.fileSize = ::fstat(fd, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : 0;
    ctx.bytesRead = 0;
    ctx.lineBreak = "\n";
    ProcessPendingEvents(ctx, true);
    std::uint8_t result = 1;
    {
        XmlReportReader reader(ctx);
        result = reader.read(fd);
    }
    ::close(fd);
    return result;
}

} // namespace sq
