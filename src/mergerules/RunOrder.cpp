#include "RunOrder.h"

#include "TKombrix.h"

#include <QHash>
#include <utility>

// The steps declared beside what they do, in their own files.
TMergeStep ZarizeniStep();
TMergeStep ZarizeniBankaStep();
TMergeStep CenikStep();
TMergeStep OddeleniStep();
TMergeStep PracovisteStep();
TMergeStep PristupovaPravaStep();
TMergeStep PristupStep();
TMergeStep UzivatelStep();
TMergeStep PracUzivStep();
TMergeStep PristupOrgJednotkaStep();
TMergeStep BankaStep();
TMergeStep DiagnozaStep();
TMergeStep FrazeStep();
TMergeStep HodnoceniStep();
TMergeStep MernaJednotkaStep();
TMergeStep PscStep();
TMergeStep ReceptarStep();
TMergeStep SkladStep();
TMergeStep PohlaviStep();
TMergeStep TextStep();
TMergeStep TypUstajeniStep();
TMergeStep PartnerStep();
TMergeStep PartnerKontaktStep();
TMergeStep PartnerBankaStep();
TMergeStep FarmaStep();
TMergeStep KatastrStep();
TMergeStep KategoriePacientaStep();
TMergeStep PacientStep();
TMergeStep VysetreniNaVzteklinuStep();
TMergeStep VysetreniNovotvaruMzStep();
TMergeStep VysetreniHistologieStep();
TMergeStep ReversStep();
TMergeStep MezinarodniOsvedceniStep();
TMergeStep PremisteniZvireteStep();
TMergeStep VariantaStep();
TMergeStep SablonaVykonuStep();
TMergeStep SablonaVykonuPolozkaStep();
TMergeStep PripadStep();
TMergeStep DokladStep();
TMergeStep PartnerZalohaStep();
TMergeStep DenniZaznamStep();
TMergeStep DokladPolozkyStep();
TMergeStep DenniZaznamHodnotaStep();
TMergeStep DenniZaznamReceptStep();
TMergeStep DenniZaznamOftalmoStep();
TMergeStep DenniZaznamOrtopedStep();
TMergeStep DenniZaznamStomatoStep();
TMergeStep DenniZaznamMekkeTkaneStep();
TMergeStep DzsZubStep();
TMergeStep KoprologieStep();
TMergeStep SouborStep();
TMergeStep VakcinaceOdcerveniStep();
TMergeStep VariantaSkladStep();
TMergeStep VariantaCenikStep();
TMergeStep VariantaPartnerStep();
TMergeStep PohledavkaStep();
TMergeStep ProdejkaStep();
TMergeStep OrdCinnostStep();
TMergeStep CilCestyStep();
TMergeStep DodatekStep();
TMergeStep FormaUhradyStep();
TMergeStep LabHodnStep();
TMergeStep LabVazbyStep();
TMergeStep RtgProjekceStep();
TMergeStep RtgOblastStep();
TMergeStep VyrobceStep();
TMergeStep UmisteniStep();
TMergeStep OznaceniZaznamuStep();

const QVector<TMergeStep>& MergeSteps() {
    static const QVector<TMergeStep> steps = {
        ZarizeniStep(),
        ZarizeniBankaStep(),
        CenikStep(),
        OddeleniStep(),
        PracovisteStep(),
        PristupovaPravaStep(),
        PristupStep(),
        UzivatelStep(),
        PracUzivStep(),
        PristupOrgJednotkaStep(),
        BankaStep(),
        DiagnozaStep(),
        FrazeStep(),
        HodnoceniStep(),
        MernaJednotkaStep(),
        PscStep(),
        ReceptarStep(),
        SkladStep(),
        PohlaviStep(),
        TextStep(),
        TypUstajeniStep(),
        PartnerStep(),
        PartnerKontaktStep(),
        PartnerBankaStep(),
        FarmaStep(),
        KatastrStep(),
        KategoriePacientaStep(),
        PacientStep(),
        VysetreniNaVzteklinuStep(),
        VysetreniNovotvaruMzStep(),
        VysetreniHistologieStep(),
        ReversStep(),
        MezinarodniOsvedceniStep(),
        PremisteniZvireteStep(),
        VariantaStep(),
        SablonaVykonuStep(),
        SablonaVykonuPolozkaStep(),
        PripadStep(),
        DokladStep(),
        PartnerZalohaStep(),
        DenniZaznamStep(),
        DokladPolozkyStep(),
        DenniZaznamHodnotaStep(),
        DenniZaznamReceptStep(),
        DenniZaznamOftalmoStep(),
        DenniZaznamOrtopedStep(),
        DenniZaznamStomatoStep(),
        DenniZaznamMekkeTkaneStep(),
        DzsZubStep(),
        KoprologieStep(),
        SouborStep(),
        VakcinaceOdcerveniStep(),
        VariantaSkladStep(),
        VariantaCenikStep(),
        VariantaPartnerStep(),
        PohledavkaStep(),
        {.number = 57,
         .caption = "Laboratorní výsledky",
         .pass = TPass::Last,
         .groups = gExPacient,
         .clearSt = {{.table = "LABVH",
                      .comparison = {.leaveOut = "ID_LABVH,PACIENT,ID_PACIENT",
                                     .keepText = "ID",
                                     .caption = "Laboratorní žádanky",
                                     .captions = "Datum;Datum|Název;Nazev|Zkratka;Zkr",
                                     .miss = TMiss::New}},
                     {.table = "LABVD",
                      .comparison = {.leaveOut = "ID_LABVD,PACIENT,NAZEV,DATUM,CAS",
                                     .keepText = "ID_LABVD,ID_LABVH",
                                     .caption = "Položky laboratorní žádanky",
                                     .captions = "Kód;Kod|Výsledek;Vysl",
                                     .miss = TMiss::New}}},
         .run = &TKombrix::MergeLabvh},
        {.number = 58,
         .caption = "Kniha jízd",
         .pass = TPass::Last,
         .groups = gDoklady,
         .clearSt = {{.table = "CESTA",
                      .comparison = {.leaveOut = "ID_CESTA,VARIANTA",
                                     .keepText = "ID_CESTA",
                                     .caption = "Kniha jízd",
                                     .captions =
                                         "Datum;DATUM|Hodina odjezdu;HODINA_ODJEZDU|Hodina "
                                         "příjezdu;HODINA_PRIJEZDU|Cíl;CIL|Účel;UCEL|Stav;STAV|Ujeto;UJETO",
                                     .miss = TMiss::New}}},
         .run = &TKombrix::MergeCesta},
        {.number = 59,
         .caption = "Skupina obrazové dokumentace",
         .pass = TPass::Last,
         .groups = gExPacient,
         .clearSt = {{.table = "SKUPINA_OBRAZOVE_DOKUMENTACE",
                      .identity = {.key = "ID_SKUPINA", .columns = {"NAZEV", "TYP"}}}},
         .run = &TKombrix::MergeSkupinaObrazoveDokumentace},
        {.number = 60,
         .caption = "Obrazová dokumentace",
         .pass = TPass::Last,
         .groups = gExPacient,
         .clearSt = {{.table = "OBRAZOVA_DOKUMENTACE",
                      .comparison = {.leaveOut =
                                         "PACIENT,SKUPINA,ID_OBRAZOVA_DOKUMENTACE,ID_PACIENT,TYP_ZAZNAMU",
                                     .keepText = "ID_OBRAZOVA_DOKUMENTACE,PACIENT,SKUPINA",
                                     .caption = "Obrazová dokumentace",
                                     .captions = "Název;NAZEV|Datum;DATUM|Typ "
                                                 "souboru;TYP_SOUBORU|Založení;ZALOZENI_ZAZNAMU|Popis;POPIS|"
                                                 "Modifikace;POSLEDNI_MODIFIKACE",
                                     .miss = TMiss::New}}},
         .run = &TKombrix::MergeObrazovaDokumentace},
        {.number = 61,
         .caption = "Žádanka",
         .pass = TPass::Last,
         .groups = gExPacient,
         .clearSt = {{.table = "ZADANKA",
                      .identity = {.key = "ID_ZADANKA", .columns = {"ID_PACIENT", "ZADANKA"}},
                      .comparison = {.leaveOut = "PACIENT,ID_ZADANKA,ID_PACIENT,PRIPAD",
                                     .keepText = "ID_ZADANKA,PACIENT",
                                     .caption = "Žádanka",
                                     .captions = "Název;ZADANKA|Datum;DATUM|Čas;CAS|Případ;PRIPAD|Odesílatel;"
                                                 "ODESILATEL|Vyřízeno;VYRIZENO",
                                     .miss = TMiss::New}}},
         .run = &TKombrix::MergeZadanka},
        ProdejkaStep(),
        OrdCinnostStep(),
        CilCestyStep(),
        DodatekStep(),
        FormaUhradyStep(),
        LabHodnStep(),
        LabVazbyStep(),
        RtgProjekceStep(),
        RtgOblastStep(),
        VyrobceStep(),
        UmisteniStep(),
        OznaceniZaznamuStep(),
        {.number = 74,
         .caption = "Zpráva",
         .pass = TPass::Last,
         .groups = gZaklad,
         .clearSt = {{.table = "ZPRAVA",
                      .comparison = {.leaveOut = "ID_ZPRAVA,PACIENT",
                                     .keepText = "ID_ZPRAVA,ID_PACIENT",
                                     .caption = "Zpráva",
                                     .captions =
                                         "Pacient;ID_PACIENT|Datum;DATUM|Hlavička;HLAVICKA|Text;TEXT"}}},
         .run = &TKombrix::MergeZprava},
    };
    return steps;
}

const TTableDeclaration* DeclarationOf(const QString& Table) {
    static const QHash<QString, const TTableDeclaration*> declarations = [] {
        QHash<QString, const TTableDeclaration*> byTable;
        for (const TMergeStep& step : MergeSteps())
            for (const TTableDeclaration& table : step.clearSt)
                byTable.insert(table.table, &table);
        return byTable;
    }();
    return declarations.value(Table);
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
