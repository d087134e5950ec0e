#include "CodeLists.h"

namespace sample {

namespace {

using namespace words;

template <typename T, std::size_t N, typename F> void eachBase(const T (&items)[N], F add) {
    for (int i = 0; i < Session::baseCount(items); ++i)
        add(items[i]);
}

QString flag(bool yes) {
    return yes ? QStringLiteral("A") : QStringLiteral("N");
}

void addPriceList(Session& s, const Code& c) {
    const int id = s.db.key("GEN_CENIK");
    s.db.insert("CENIK",
                {{"ID_CENIK", id}, {"CENIK", text(c.code)}, {"NAZEV", text(c.name)}, {"ST", s.inserted()}});
    s.practice.priceLists.push_back({id, text(c.code)});
}

void addBank(Session& s, const Code& c) {
    s.db.insert("BANKA", {{"ID_BANKA", s.db.key("GEN_BANKA")},
                          {"BANKA", text(c.code)},
                          {"BANKA_NAZEV", text(c.name)},
                          {"ST", s.inserted()}});
}

void addDiagnosis(Session& s, const Diagnosis& d) {
    s.db.insert("DIAGNOZA", {{"ID_DIAGNOZA", s.db.key("GEN_DIAGNOZA")},
                             {"DIAGNOZA", text(d.code)},
                             {"DIAGNOZA_NAZEV", text(d.name)},
                             {"SKUPINA", text(d.group)},
                             {"ST", s.inserted()}});
}

void addPhrase(Session& s, const char* phrase) {
    const OrgUnit u = s.unit();
    const int author = s.user();
    s.db.insert("FRAZE", {{"ID_FRAZE", s.db.key("GEN_FRAZE")},
                          {"FRAZE", text(phrase)},
                          {"ID_ZARIZENI", u.device},
                          {"ID_ODDELENI", u.department},
                          {"ID_PRACOVISTE", u.workplace},
                          {"ID_ZALOZIL", author},
                          {"ID_MODIFIKOVAL", author},
                          {"ID_ZARIZENI_PLATI_PRO", u.device},
                          {"ID_ODDELENI_PLATI_PRO", u.department},
                          {"ID_PRACOVISTE_PLATI_PRO", u.workplace},
                          {"ST", s.inserted()}});
}

void addAssessment(Session& s, const char* name) {
    s.db.insert("HODNOCENI", {{"HODNOCENI", text(name)}, {"ST", s.inserted()}});
}

void addUnit(Session& s, const Unit& u) {
    const int id = s.db.key("GEN_MERNA_JEDNOTKA");
    s.practice.units.push_back({id, text(u.code)});
    s.db.insert("MERNA_JEDNOTKA", {{"ID_MERNA_JEDNOTKA", id},
                                   {"MERNA_JEDNOTKA", text(u.code)},
                                   {"MERNA_JEDNOTKA_NAZEV", text(u.name)},
                                   {"ST", s.inserted()}});
}

void addTown(Session& s, const Town& t) {
    s.db.insert("PSC", {{"ID_PSC", s.db.key("GEN_PSC")},
                        {"PSC", text(t.psc)},
                        {"PSC_NAZEV", text(t.name)},
                        {"ST", s.inserted()}});
}

int addRecipeRow(Session& s, const char* area, const char* group, const char* recipe, int parent) {
    const int id = s.db.key("GEN_RECEPTAR");
    s.db.insert("RECEPTAR", {{"ID_RECEPTAR", id},
                             {"OBLAST", text(area)},
                             {"SKUPINA", orNull(group)},
                             {"RECEPTAR", orNull(recipe)},
                             {"ID_PREDEK", parent},
                             {"IS_RECEPT", flag(recipe != nullptr)},
                             {"ST", s.inserted()}});
    return id;
}

// A group of recipes, under its area (made first when the area is new).
void addRecipes(Session& s, const Recipe& r, QHash<QString, int>& areas) {
    int& area = areas[text(r.area)];
    if (area == 0)
        area = addRecipeRow(s, r.area, nullptr, nullptr, -1);
    const int group = addRecipeRow(s, r.area, r.group, nullptr, area);
    for (const char* recipe : r.recipes)
        if (recipe)
            addRecipeRow(s, r.area, r.group, recipe, group);
}

void addStore(Session& s, const char* name) {
    const int id = s.db.key("GEN_SKLAD");
    s.db.insert("SKLAD", {{"ID_SKLAD", id}, {"SKLAD", text(name)}, {"ST", s.inserted()}});
    s.practice.stores.push_back({id, text(name)});
}

void addSex(Session& s, const Sex& x) {
    s.db.insert("POHLAVI", {{"ID_POHLAVI", s.db.key("GEN_POHLAVI")},
                            {"POHLAVI", text(x.name)},
                            {"SAMEC", text(x.male)},
                            {"KASTRAT", text(x.neutered)},
                            {"ST", s.inserted()}});
}

void addText(Session& s, const TextEntry& t) {
    s.db.insert("TEXT", {{"ID_TEXT", s.db.key("GEN_TEXT")},
                         {"ID_TYP_TEXTU", t.type},
                         {"TEXT", text(t.text)},
                         {"TEXT_MEMO", text(t.memo)},
                         {"ST", s.inserted()}});
}

void addHousing(Session& s, const char* name) {
    s.db.insert("TYP_USTAJENI", {{"ID_TYP_USTAJENI", s.db.key("GEN_TYP_USTAJENI")},
                                 {"TYP_USTAJENI_NAZEV", text(name)},
                                 {"ST", s.inserted()}});
}

void addCadastre(Session& s, const Code& c) {
    s.db.insert("KATASTR", {{"ID_KATASTR", s.db.key("GEN_KATASTR")},
                            {"KATASTR", text(c.code)},
                            {"KATASTR_NAZEV", text(c.name)},
                            {"ST", s.inserted()}});
    s.practice.cadastres.push_back(text(c.code));
}

int addCategory(Session& s, const char* name, int parent, const char* parentName) {
    const int id = s.db.key("GEN_KATEGORIE_PACIENTA");
    s.db.insert("KATEGORIE_PACIENTA", {{"ID_KATEGORIE_PACIENTA", id},
                                       {"KATEGORIE_PACIENTA", text(name)},
                                       {"ID_PREDEK", parent},
                                       {"PREDEK", orNull(parentName)},
                                       {"ST", s.inserted()}});
    return id;
}

void addSpecies(Session& s, const Species& sp) {
    const int root = addCategory(s, sp.name, -1, nullptr);
    for (const char* category : sp.categories)
        if (category)
            addCategory(s, category, root, sp.name);
    s.practice.species.push_back({root, text(sp.name)});
}

void addActivity(Session& s, const char* name) {
    s.db.insert("ORD_CINNOST", {{"ID_ORD_CINNOST", s.db.key("GEN_ORD_CINNOST")},
                                {"ORD_CINNOST_NAZEV", text(name)},
                                {"ST", s.inserted()}});
}

void addDestination(Session& s, const Destination& d) {
    s.db.insert("CIL_CESTY", {{"ID_CIL_CESTY", s.db.key("GEN_CIL_CESTY")},
                              {"CIL_CESTY", text(d.name)},
                              {"VZDALENOST", d.km},
                              {"ST", s.inserted()}});
}

void addAddendum(Session& s, const Addendum& a) {
    s.db.insert("DODATEK", {{"ID_DODATEK", s.db.key("GEN_DODATEK")},
                            {"DODATEK", text(a.text)},
                            {"TABLE_NAME", text(a.table)},
                            {"ST", s.inserted()}});
}

void addPayment(Session& s, const Code& c) {
    s.db.insert("FORMA_UHRADY", {{"ID_FORMA_UHRADY", s.db.key("GEN_FORMA_UHRADY")},
                                 {"FORMA_UHRADY", text(c.code)},
                                 {"FORMA_UHRADY_NAZEV", text(c.name)},
                                 {"ST", s.inserted()}});
}

void addLabAssessment(Session& s, const Code& c) {
    s.db.insert("LABHODN", {{"ID_LABHODN", s.db.key("GEN_LABHODN")},
                            {"ZKRATKA", text(c.code)},
                            {"HODNOCENI", text(c.name)},
                            {"ST", s.inserted()}});
}

void addProjection(Session& s, const char* name) {
    s.db.insert(
        "RTG_PROJEKCE",
        {{"ID_RTG_PROJEKCE", s.db.key("GEN_RTG_PROJEKCE")}, {"PROJEKCE", text(name)}, {"ST", s.inserted()}});
}

void addRegion(Session& s, const char* name) {
    s.db.insert(
        "RTG_OBLAST",
        {{"ID_RTG_OBLAST", s.db.key("GEN_RTG_OBLAST")}, {"OBLAST", text(name)}, {"ST", s.inserted()}});
}

void addMaker(Session& s, const char* name) {
    s.db.insert("VYROBCE",
                {{"ID_VYROBCE", s.db.key("GEN_VYROBCE")}, {"VYROBCE", text(name)}, {"ST", s.inserted()}});
}

void addLocation(Session& s, const char* name) {
    s.db.insert("UMISTENI", {{"UMISTENI", text(name)}, {"ST", s.inserted()}});
}

void addMarking(Session& s, const Marking& m) {
    s.db.insert("OZNACENI_ZAZNAMU", {{"ID_OZNACENI_ZAZNAMU", s.db.key("GEN_OZNACENI_ZAZNAMU")},
                                     {"OZNACENI_ZAZNAMU_NAZEV", text(m.name)},
                                     {"BARVA_POZADI", m.background},
                                     {"BARVA_PISMA", m.foreground},
                                     {"TUCNE", text(m.bold)},
                                     {"KURZIVA", text(m.italic)},
                                     {"ST", s.inserted()}});
}

void addImageGroup(Session& s, const ImageGroup& g) {
    const int id = s.db.key("GEN_SKUPINA_OBR_DOK");
    s.db.insert("SKUPINA_OBRAZOVE_DOKUMENTACE",
                {{"ID_SKUPINA", id}, {"NAZEV", text(g.name)}, {"TYP", g.type}, {"ST", s.inserted()}});
    s.practice.imageGroups.push_back({id, text(g.name), g.type});
}

} // namespace

void createPriceLists(Session& s) {
    eachBase(kPriceLists, [&](const Code& c) { addPriceList(s, c); });
}

void createCodeLists(Session& s) {
    eachBase(kBanks, [&](const Code& c) { addBank(s, c); });
    eachBase(kDiagnoses, [&](const Diagnosis& d) { addDiagnosis(s, d); });
    eachBase(kPhrases, [&](const char* p) { addPhrase(s, p); });
    eachBase(kAssessments, [&](const char* a) { addAssessment(s, a); });
    eachBase(kUnits, [&](const Unit& u) { addUnit(s, u); });
    eachBase(kTowns, [&](const Town& t) { addTown(s, t); });
    QHash<QString, int> areas;
    eachBase(kRecipes, [&](const Recipe& r) { addRecipes(s, r, areas); });
    eachBase(kStores, [&](const char* name) { addStore(s, name); });
    eachBase(kSexes, [&](const Sex& x) { addSex(s, x); });
    eachBase(kTexts, [&](const TextEntry& t) { addText(s, t); });
    eachBase(kHousings, [&](const char* h) { addHousing(s, h); });
    eachBase(kCadastres, [&](const Code& c) { addCadastre(s, c); });
    eachBase(kSpecies, [&](const Species& sp) { addSpecies(s, sp); });
    eachBase(kActivities, [&](const char* a) { addActivity(s, a); });
    eachBase(kDestinations, [&](const Destination& d) { addDestination(s, d); });
    eachBase(kAddenda, [&](const Addendum& a) { addAddendum(s, a); });
    eachBase(kPayments, [&](const Code& c) { addPayment(s, c); });
    eachBase(kLabAssessments, [&](const Code& c) { addLabAssessment(s, c); });
    eachBase(kProjections, [&](const char* p) { addProjection(s, p); });
    eachBase(kRegions, [&](const char* r) { addRegion(s, r); });
    eachBase(kMakers, [&](const char* m) { addMaker(s, m); });
    eachBase(kLocations, [&](const char* l) { addLocation(s, l); });
    eachBase(kMarkings, [&](const Marking& m) { addMarking(s, m); });
    eachBase(kImageGroups, [&](const ImageGroup& g) { addImageGroup(s, g); });
}

void extendCodeLists(Session& s) {
    addPriceList(s, s.spare(kPriceLists));
    addBank(s, s.spare(kBanks));
    addDiagnosis(s, s.spare(kDiagnoses));
    addPhrase(s, s.spare(kPhrases));
    addAssessment(s, s.spare(kAssessments));
    addUnit(s, s.spare(kUnits));
    addTown(s, s.spare(kTowns));
    QHash<QString, int> areas;
    addRecipes(s, s.spare(kRecipes), areas);
    addStore(s, s.spare(kStores));
    addSex(s, s.spare(kSexes));
    addText(s, s.spare(kTexts));
    addHousing(s, s.spare(kHousings));
    addCadastre(s, s.spare(kCadastres));
    addSpecies(s, s.spare(kSpecies));
    addActivity(s, s.spare(kActivities));
    addDestination(s, s.spare(kDestinations));
    addAddendum(s, s.spare(kAddenda));
    addPayment(s, s.spare(kPayments));
    addLabAssessment(s, s.spare(kLabAssessments));
    // The same evaluation typed in once more on this computer: equal to the main row but for its key.
    addLabAssessment(s, s.base(kLabAssessments));
    addProjection(s, s.spare(kProjections));
    addRegion(s, s.spare(kRegions));
    addMaker(s, s.spare(kMakers));
    addLocation(s, s.spare(kLocations));
    addMarking(s, s.spare(kMarkings));
    addImageGroup(s, s.spare(kImageGroups));
}

} // namespace sample
