#include "RunOrder.h"

#include "TKombrix.h"

#include <utility>

namespace {

using R = TStRange;
constexpr TPass First = TPass::First, Every = TPass::Every, Last = TPass::Last;

} // namespace

const QVector<TMergeStep>& MergeSteps() {
    // clang-format off
    static const QVector<TMergeStep> steps = {
        {1, "Zařízení", First, 0, 0, {{"ZARIZENI"}}, &TKombrix::MergeZarizeni},
        {2, "Banka zařízení", First, 0, 0, {{"ZARIZENI_BANKA"}}, &TKombrix::MergeZarizeniBanka},
        {3, "Ceník", First, gKarty | gCiselniky, 0, {{"CENIK"}}, &TKombrix::MergeCenik},
        {4, "Oddělení", First, 0, 0, {{"ODDELENI"}}, &TKombrix::MergeOddeleni},
        {5, "Pracoviště", First, 0, 0, {{"PRACOVISTE"}}, &TKombrix::MergePracoviste},
        {6, "Přístupová práva", First, 0, 0, {{"PRISTUPOVA_PRAVA"}}, &TKombrix::MergePristupovaPrava},
        {7, "Úroveň práv k modulům", First, 0, 0, {{"PRISTUP"}}, &TKombrix::MergePristup},
        {8, "Uživatel", First, 0, 0, {{"UZIVATEL_NEW"}}, &TKombrix::MergeUzivatel},
        {9, "Uživatelé pracoviště", First, 0, 0, {{"PRACUZIV"}}, &TKombrix::MergePracUziv},
        {10, "Práva k organizačním jednotkám ", First, 0, 0, {{"PRISTUP_ORG_JEDNOTKA"}}, &TKombrix::MergePristupOrgJednotka},
        {11, "Banka", First, gExPartner | gCiselniky, 0, {{"BANKA"}}, &TKombrix::MergeBanka},
        {12, "Diagnóza", First, gZaklad | gCiselniky, 0, {{"DIAGNOZA"}}, &TKombrix::MergeDiagnoza},
        {13, "Fráze", First, gCiselniky, 0, {{"FRAZE"}}, &TKombrix::MergeFraze},
        {14, "Hodnocení", First, gZaklad | gCiselniky, 0, {{"HODNOCENI"}}, &TKombrix::MergeHodnoceni},
        {15, "Měrná jednotka", First, gKarty | gCiselniky, 0, {{"MERNA_JEDNOTKA"}}, &TKombrix::MergeMernaJednotka},
        {16, "Psč", First, gZaklad | gCiselniky, 0, {{"PSC"}}, &TKombrix::MergePsc},
        {17, "Receptář", First, gCiselniky, 0, {{"RECEPTAR"}}, &TKombrix::MergeReceptar},
        {18, "Sklad", First, gKarty | gCiselniky, 0, {{"SKLAD"}}, &TKombrix::MergeSklad},
        {19, "Pohlaví", First, gZaklad | gCiselniky, 0, {{"POHLAVI"}}, &TKombrix::MergePohlavi},
        {20, "Text", First, gCiselniky, 0, {{"TEXT"}}, &TKombrix::MergeText},
        {21, "Typ ustájení", First, gZaklad | gCiselniky, 0, {{"TYP_USTAJENI"}}, &TKombrix::MergeTypUstajeni},
        {22, "Partner", First, gZaklad | gCiselniky, 0, {{"PARTNER"}}, &TKombrix::MergePartner},
        {23, "Kontakt na partnera", First, gExPartner, 0, {{"PARTNER_KONTAKT"}}, &TKombrix::MergePartnerKontakt},
        {24, "Účet partnera", First, gExPartner, 0, {{"PARTNER_BANKA"}}, &TKombrix::MergePartnerBanka},
        {25, "Farma", First, gZaklad | gCiselniky, 0, {{"FARMA"}}, &TKombrix::MergeFarma},
        {26, "Katastr", First, gZaklad | gCiselniky, 0, {{"KATASTR"}}, &TKombrix::MergeKatastr},
        {27, "Kategorie pacienta", First, gZaklad | gCiselniky, 0, {{"KATEGORIE_PACIENTA"}}, &TKombrix::MergeKategoriePacienta},
        {28, "Pacient", First, gZaklad, 0, {{"PACIENT"}}, &TKombrix::MergePacient},
        {29, "Vyšetření na vzteklinu", First, gExPacient, 0, {{"VYSETRENI_NA_VZTEKLINU"}}, &TKombrix::MergeVysetreniNaVzteklinu},
        {30, "Vyšetření novotvaru mléčné žlázy", First, gExPacient, 0, {{"VYSETRENI_NOVOTVARU_MZ"}}, &TKombrix::MergeVysetreniNovotvaruMz},
        {31, "Vyšetření histologie", First, gExPacient, 0, {{"VYSETRENI_HISTOLOGIE"}}, &TKombrix::MergeVysetreniHistologie},
        {32, "Revers", First, gExPacient, 0, {{"REVERS"}}, &TKombrix::MergeRevers},
        {33, "Mezinárodní osvědčení", First, gExPacient, 0, {{"MEZINARODNI_OSVEDCENI"}}, &TKombrix::MergeMezinarodniOsvedceni},
        {34, "Přemístění zvířete", First, gExPacient, 0,
         {{"PREMISTENI_ZVIRETE"}, {"PREMISTENI_ZVIRETE_VYS"}, {"PREMISTENI_ZVIRETE_ZVI"}}, &TKombrix::MergePremisteniZvirete},
        {35, "Varianta", First, gKarty, 0, {{"VARIANTA"}}, &TKombrix::MergeVarianta},
        {36, "Šablona výkonu", First, gCiselniky, 0, {{"SABLONA_VYKONU"}}, &TKombrix::MergeSablonaVykonu},
        {37, "Položka šablony výkonu", First, gCiselniky, 0, {{"SABLONA_VYKONU_POLOZKA"}}, &TKombrix::MergeSablonaVykonuPolozka},
        {38, "Případ", First, gZaklad, 0, {{"PRIPAD"}}, &TKombrix::MergePripad},
        {39, "Doklad", Every, gDoklady, 0, {{"DOKLAD", R::Documents}}, &TKombrix::MergeDoklad},
        {40, "Přijatá záloha", Last, gExPartner, 0, {{"PARTNER_ZALOHA"}}, &TKombrix::MergePartnerZaloha},
        {41, "Denní záznam", Every, gZaklad, 0, {{"DENNI_ZAZNAM", R::DocumentsOrNone}}, &TKombrix::MergeDenniZaznam},
        {42, "Položka bankovního výpisu", Every, gDoklady, 0,
         {{"DOKLAD_POLOZKA_BV", R::Documents}, {"DOKLAD_POLOZKA_FA", R::Documents}, {"DOKLAD_POLOZKA_PD", R::Documents},
          {"DOKLAD_POLOZKA_SK", R::Documents}, {"DOKLAD_POLOZKA_UM", R::Documents}}, &TKombrix::MergeDokladPolozky},
        {43, "Trias", Last, gExPacient, 0, {{"DENNI_ZAZNAM_HODNOTA"}}, &TKombrix::MergeDenniZaznamHodnota},
        {44, "Vydané recepty", Last, gExPacient, 0, {{"DENNI_ZAZNAM_RECEPT"}}, &TKombrix::MergeDenniZaznamRecept},
        {45, "Denní záznam oftalmologický", Last, gZaklad, 0, {{"DENNI_ZAZNAM_OFTALMO"}}, &TKombrix::MergeDenniZaznamOftalmo},
        // The orthopaedic record exists only in databases from this version on.
        {46, "Denní záznam ortopedický", Last, gZaklad, 200625, {{"DENNI_ZAZNAM_ORTOPED"}}, &TKombrix::MergeDenniZaznamOrtoped},
        {47, "Denní záznam stomatologický.", Last, gZaklad, 0, {{"DENNI_ZAZNAM_STOMATO"}}, &TKombrix::MergeDenniZaznamStomato},
        {48, "Denní záznam mměkké tkáně", Last, gZaklad, 0, {{"DENNI_ZAZNAM_MEKKE_TKANE"}}, &TKombrix::MergeDenniZaznamMekkeTkane},
        {49, "Denní záznam zuby", Last, gZaklad, 0, {{"DZS_ZUB"}}, &TKombrix::MergeDzsZub},
        {50, "Vyšetření trusu", Last, gZaklad, 0, {{"KOPROLOGIE"}}, &TKombrix::MergeKoprologie},
        {51, "Přiložené dokumenty", Last, gExPacient, 0, {{"SOUBOR"}}, &TKombrix::MergeSoubor},
        {52, "Vakcinace a odčervení", Last, gZaklad, 0, {{"VAKCINACE_ODCERVENI"}}, &TKombrix::MergeVakcinaceOdcerveni},
        {53, "Skladové atributy", Last, gKarty, 0, {{"VARIANTA_SKLAD"}}, &TKombrix::MergeVariantaSklad},
        {54, "Ceny", Last, gKarty, 0, {{"VARIANTA_CENIK"}}, &TKombrix::MergeVariantaCenik},
        {55, "Partnerovy atributy", Last, gKarty, 0, {{"VARIANTA_PARTNER"}}, &TKombrix::MergeVariantaPartner},
        {56, "Pohledávka", Last, gDoklady, 0, {{"POHLEDAVKA"}}, &TKombrix::MergePohledavka},
        {57, "Laboratorní výsledky", Last, gExPacient, 0, {{"LABVH"}, {"LABVD"}}, &TKombrix::MergeLabvh},
        {58, "Kniha jízd", Last, gDoklady, 0, {{"CESTA"}}, &TKombrix::MergeCesta},
        {59, "Skupina obrazové dokumentace", Last, gExPacient, 0, {{"SKUPINA_OBRAZOVE_DOKUMENTACE"}}, &TKombrix::MergeSkupinaObrazoveDokumentace},
        {60, "Obrazová dokumentace", Last, gExPacient, 0, {{"OBRAZOVA_DOKUMENTACE"}}, &TKombrix::MergeObrazovaDokumentace},
        {61, "Žádanka", Last, gExPacient, 0, {{"ZADANKA"}}, &TKombrix::MergeZadanka},
        {62, "Prodejka", Last, gKarty, 0, {{"PRODEJKA"}}, &TKombrix::MergeProdejka},
        {63, "Ordinační činnost", Last, gCiselniky, 0, {{"ORD_CINNOST"}}, &TKombrix::MergeOrdCinnost},
        {64, "Cíl cesty", Last, gCiselniky, 0, {{"CIL_CESTY"}}, &TKombrix::MergeCilCesty},
        {65, "Dodatek", Last, gExPacient, 0, {{"DODATEK"}}, &TKombrix::MergeDodatek},
        {66, "Forma úhrady", Last, gCiselniky, 0, {{"FORMA_UHRADY"}}, &TKombrix::MergeFormaUhrady},
        {67, "LabHodn", Last, gCiselniky, 0, {{"LABHODN"}}, &TKombrix::MergeLabHodn},
        {68, "LabVazby", Last, gCiselniky, 0, {{"LAB_VAZBY"}}, &TKombrix::MergeLabVazby},
        {69, "RTG projekce", Last, gCiselniky, 0, {{"RTG_PROJEKCE"}}, &TKombrix::MergeRtgProjekce},
        {70, "RTG oblast", Last, gCiselniky, 0, {{"RTG_OBLAST"}}, &TKombrix::MergeRtgOblast},
        {71, "Výrobce", Last, gCiselniky, 0, {{"VYROBCE"}}, &TKombrix::MergeVyrobce},
        {72, "Umístění", Last, gCiselniky, 0, {{"UMISTENI"}}, &TKombrix::MergeUmisteni},
        {73, "Označení záznamu", Last, gCiselniky, 0, {{"OZNACENI_ZAZNAMU"}}, &TKombrix::MergeOznaceniZaznamu},
        {74, "Zpráva", Last, gZaklad, 0, {{"ZPRAVA"}}, &TKombrix::MergeZprava},
    };
    // clang-format on
    return steps;
}

namespace {

unsigned groupBits(const TMergeGroups& g) {
    unsigned bits = 0;
    for (const auto& [ticked, bit] : {std::pair{g.Zaklad, gZaklad},
                                      {g.ExPartner, gExPartner},
                                      {g.ExPacient, gExPacient},
                                      {g.Karty, gKarty},
                                      {g.Doklady, gDoklady},
                                      {g.Ciselniky, gCiselniky}})
        if (ticked)
            bits |= bit;
    return bits;
}

bool runsInPass(TPass pass, int cycleIndex, bool lastCycle) {
    switch (pass) {
    case TPass::First:
        return cycleIndex == 0;
    case TPass::Every:
        return true;
    case TPass::Last:
        return lastCycle;
    }
    return false;
}

} // namespace

QVector<const TMergeStep*> StepsOfPass(const TMergeGroups& Groups, int MinVersion, int CycleIndex,
                                       bool LastCycle) {
    const unsigned ticked = groupBits(Groups);
    QVector<const TMergeStep*> steps;
    for (const TMergeStep& step : MergeSteps())
        if (runsInPass(step.pass, CycleIndex, LastCycle) &&
            (step.groups == 0 || (step.groups & ticked) != 0) && MinVersion >= step.minVersion)
            steps << &step;
    return steps;
}

QString StCondition(TStRange Range, bool CyclesPlanned, bool LastCycle, int LowerId, int UpperId) {
    if (Range == TStRange::Whole || !CyclesPlanned)
        return {};
    const QString range = QStringLiteral("id_doklad between %1 and %2").arg(LowerId).arg(UpperId);
    if (Range == TStRange::DocumentsOrNone && LastCycle)
        return QStringLiteral("(%1) or (id_doklad = -1)").arg(range);
    return range;
}
