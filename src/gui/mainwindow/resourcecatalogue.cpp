/*
 * Builds the fixed resource catalogue from two constant tables. Application rows become
 * AppResource entries with a single group each, and web rows are copied as they stand. The
 * application and web folders are written inline, and each item's group or folder's parent is an
 * index into the matching folder vector. The catalogue is returned by value, and nothing is kept
 * between calls.
 */
#include "gui/mainwindow/resourcecatalogue.h"

namespace sq {

namespace {

// Index meaning no folder: an item or folder with this group sits directly in its submenu rather
// than inside a folder.
constexpr int Top = -1;

// Compact row form of AppResource: it carries one group, which is widened into the groups vector
// when the catalogue is built.
struct AppRow
{
    const char* caption;
    std::vector<std::string> programNames;
    int image;
    // Index into appFolders, or Top; 0 is the only application folder, the one added first in
    // BuildResourceCatalogue.
    int group;
};

// Vector NTI (and its AlignX), Spotfire DecisionSite and MDL Assay Explorer were made for
// Windows only; GeneDoc runs under Wine, where its command or desktop entry is "genedoc".
const AppRow AppRows[] = {
    {"Vector NTI Suite 7", {}, 3, Top},        {"Vector NTI Suite 8", {}, 3, Top},
    {"Spotfire DecisionSite", {}, 5, Top},     {"MDL Assay Explorer", {}, 6, Top},
    {"GeneDoc v2.6", {"genedoc"}, 7, 0},       {"AlignX (Vector NTI Suite 7)", {}, 8, 0},
    {"AlignX (Vector NTI Suite 8)", {}, 8, 0}, {"AlignX (Vector NTI Suite 9)", {}, 8, 0},
    {"Vector NTI Suite 9", {}, 3, Top},
};

// Already in WebResource form, so the rows are copied unchanged. Group 0 is the first web folder,
// while groups 2 and 3 are the two folders whose parent is folder 1.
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

} // namespace

ResourceCatalogue BuildResourceCatalogue()
{
    ResourceCatalogue links;
    // Must be index 0, because the application rows with group 0 refer to it.
    links.appFolders.push_back({"Alignments", 1, {Top}});
    for (const AppRow& row : AppRows)
        links.apps.push_back(AppResource{row.caption, row.programNames, row.image, {row.group}});
    // The order fixes the indices that the web rows and these folders use. The last two have
    // parent 1, so they nest inside the second folder, which itself sits at the top.
    links.webFolders = {{"NCBI - National Center for Biotechnology Information", 2, {Top}},
                        {"Articles", 2, {Top}},
                        {"www.nature.com", 15, {1}},
                        {"Science Magazine", 16, {1}}};
    // Copies every row. Rows with an empty caption would still be stored here; they are skipped
    // only when the menus are built.
    links.webLinks.assign(std::begin(WebRows), std::end(WebRows));
    return links;
}

} // namespace sq
