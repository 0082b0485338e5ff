#include "gui/mainwindow/resourcecatalogue.h"

#include "core/base/apptables.h"
#include "core/base/helpers.h"

#include <algorithm>
#include <cctype>

namespace sq {

namespace {

constexpr int Top = -1;

// How an application's folder is read from its registry value.
enum class RegistryFolder
{
    Value,
    ValuePlusSpotfire,
    GeneDoc
};

struct AppRow
{
    const char* caption;
    const char* executable;
    const char* fallbackFolder; // below Program Files; nullptr for none
    const char* registryKey;
    const char* valueName;
    RegistryFolder folder;
    int image;
    int group;
};

constexpr const char* Vnti7Key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Informax\\Vector NTI Suite\\7\\Directories";
constexpr const char* Vnti8Key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Informax\\Vector NTI Suite\\8\\directories";
constexpr const char* Vnti9Key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Informax\\Vector NTI Suite\\9\\directories";

const AppRow AppRows[] = {
    {"Vector NTI Suite 7", "Vector NTI 7.exe", "VNTI Suite 7/", Vnti7Key, "exedir", RegistryFolder::Value, 3,
     Top},
    {"Vector NTI Suite 8", "Vector NTI 8.exe", "VNTI Suite 8/", Vnti8Key, "exedir", RegistryFolder::Value, 3,
     Top},
    {"Spotfire DecisionSite", "Spotfire.exe", "Spotfire/DecisionSite/Program/",
     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Spotfire", "CompanyFolder", RegistryFolder::ValuePlusSpotfire, 5, Top},
    {"MDL Assay Explorer", "Assay Explorer.exe", "MDL Assay Explorer/",
     "HKEY_LOCAL_MACHINE\\SOFTWARE\\MDL Information Systems, Inc.\\Assay Explorer\\2.2", "Path",
     RegistryFolder::Value, 6, Top},
    {"GeneDoc v2.6", "GENEDOC.EXE", nullptr, "HKEY_CLASSES_ROOT\\GeneDoc.Document\\shell\\open\\command", "",
     RegistryFolder::GeneDoc, 7, 0},
    {"AlignX (Vector NTI Suite 7)", "Alignment.exe", "VNTI Suite 7/", Vnti7Key, "exedir",
     RegistryFolder::Value, 8, 0},
    {"AlignX (Vector NTI Suite 8)", "Alignment.exe", "VNTI Suite 8/", Vnti8Key, "exedir",
     RegistryFolder::Value, 8, 0},
    {"AlignX (Vector NTI Suite 9)", "Alignment.exe", "VNTI Suite 9/", Vnti9Key, "exedir",
     RegistryFolder::Value, 8, 0},
    {"Vector NTI Suite 9", "Vector NTI 9.exe", "VNTI Suite 9/", Vnti9Key, "exedir", RegistryFolder::Value, 3,
     Top},
};

const WebResource WebRows[] = {
    {"Home page", "https://www.ncbi.nlm.nih.gov/", 3, {0}},
    {"FTP Server", "ftp://ftp.ncbi.nlm.nih.gov/", 1, {0}},
    {"ExPASy - Swiss-Prot and TrEMBL", "https://www.expasy.org/", 4, {Top}},
    {"PDB - The RCSB Protein Data Bank", "https://www.rcsb.org/", 5, {Top}},
    {"GenBank Database", "https://www.ncbi.nlm.nih.gov/genbank/", 0, {Top}},
    {"EMBL - The European Molecular Biology Laboratory", "https://www.embl.org/", 6, {Top}},
    {"UniProt-Swiss-Prot by EMBL-EBI", "https://www.ebi.ac.uk/uniprot/", 7, {Top}},
    {"Scansite", "https://scansite4.mit.edu/", 8, {Top}},
    {"PRK - The Protein Kinase Resource", "http://pkr.genomics.purdue.edu/", 9, {Top}},
    {"Search Database by PIR", "https://proteininformationresource.org/", 10, {Top}},
    {"DDBJ - DNA Data Bank of Japan", "https://www.ddbj.nig.ac.jp/", 12, {Top}},
    {"SMART - Simple Modular Architecture Research Tool", "https://smart.embl.de/", 0, {Top}},
    {"Ensembl Genome Browser (TextView)", "https://www.ensembl.org/", 13, {Top}},
    {"A subway map of cancer pathways", "https://www.nature.com/nrc/poster/subpathways/", 0, {2}},
    {"The Protein Kinase Complement of the Human Genome",
     "https://www.science.org/doi/10.1126/science.1075762",
     0,
     {3}},
    {"Saccharomyces Genome Database", "https://www.yeastgenome.org/", 17, {Top}},
    {"The Sanger Institute  C. elegans Project", "https://www.sanger.ac.uk/", 18, {Top}},
    {"FlyBase @ flybase.org", "https://flybase.org/", 0, {Top}},
    {"Cell cycle - Homo sapiens", "https://www.genome.jp/pathway/hsa04110", 0, {Top}},
    {"Phospho.ELM Home", "http://phospho.elm.eu.org/", 0, {Top}},
    {"OMIM - Online Mendelian Inheritance in Man", "https://www.omim.org/", 0, {Top}},
    {"Pfam - Protein families database of alignments and HMMs",
     "https://www.ebi.ac.uk/interpro/entry/pfam/",
     0,
     {Top}},
    {"Entrez Gene", "https://www.ncbi.nlm.nih.gov/gene/", 0, {Top}},
    {"GEO - Gene Expression Omnibus", "https://www.ncbi.nlm.nih.gov/geo/", 20, {Top}},
    {"DIP - Database of Interacting Proteins", "https://dip.doe-mbi.ucla.edu/", 19, {Top}},
    {"ArrayExpress", "https://www.ebi.ac.uk/biostudies/arrayexpress", 21, {Top}},
};

std::string upperAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A registry value that exists but has another type is read as a missing key: the item then
// depends on its usual folder alone instead of stopping the program's start.
std::string readFolderValue(const AppRow& row)
{
    try {
        return ReadRegistryValue(row.registryKey, row.valueName, 1);
    } catch (const RegistryReadError&) {
        return "Error";
    }
}

std::string registryFolder(const AppRow& row)
{
    std::string value = readFolderValue(row);
    switch (row.folder) {
    case RegistryFolder::Value:
        return value;
    case RegistryFolder::ValuePlusSpotfire:
        return value + "/DecisionSite/Program/";
    case RegistryFolder::GeneDoc: {
        value = upperAscii(value);
        if (const auto at = value.find("GENEDOC.EXE /DDE"); at != std::string::npos)
            value.erase(at, 16);
        return value;
    }
    }
    return value;
}

} // namespace

std::string BuildCommand(std::string folder, const std::string& executable, const std::string& parameters)
{
    if (!folder.empty() && !executable.empty() && folder.back() != '/')
        folder += '/';
    return "\"" + folder + executable + "\" " + parameters;
}

SplitCommand SplitResourceCommand(const std::string& command)
{
    SplitCommand split;
    const auto first = command.find('"');
    if (first == std::string::npos)
        return split;
    const auto second = command.find('"', first + 1);
    if (second == std::string::npos) {
        split.executable = command.substr(first + 1);
        return split;
    }
    split.executable = command.substr(first + 1, second - first - 1);
    if (second + 2 <= command.size())
        split.parameters = command.substr(second + 2);
    return split;
}

Links0Record InitLinks()
{
    Links0Record links;
    links.appFolders.push_back({"Alignments", 1, {Top}});
    const std::string programFiles = AppPaths.system.programFiles;
    for (const AppRow& row : AppRows) {
        AppResource app;
        app.caption = row.caption;
        app.executable = row.executable;
        app.image = row.image;
        app.groups = {row.group};
        const std::string fallback = row.fallbackFolder ? programFiles + row.fallbackFolder : std::string();
        app.fallbackCommand = BuildCommand(fallback, app.executable, app.parameters);
        app.registryCommand = BuildCommand(registryFolder(row), app.executable, app.parameters);
        links.apps.push_back(std::move(app));
    }
    links.webFolders = {{"NCBI - National Center for Biotechnology Information", 2, {Top}},
                        {"Articles", 2, {Top}},
                        {"www.nature.com", 15, {1}},
                        {"Science Magazine", 16, {1}}};
    links.webLinks.assign(std::begin(WebRows), std::end(WebRows));
    return links;
}

} // namespace sq
