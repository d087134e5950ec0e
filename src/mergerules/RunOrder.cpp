#include "RunOrder.h"

#include "TKombrix.h"

#include <QHash>
#include <stdexcept>
#include <utility>

// Every step is declared in its own file, beside what it merges; the run order lists them.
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
TMergeStep LabvhStep();
TMergeStep CestaStep();
TMergeStep SkupinaObrazoveDokumentaceStep();
TMergeStep ObrazovaDokumentaceStep();
TMergeStep ZadankaStep();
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
TMergeStep ZpravaStep();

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
        LabvhStep(),
        CestaStep(),
        SkupinaObrazoveDokumentaceStep(),
        ObrazovaDokumentaceStep(),
        ZadankaStep(),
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
        ZpravaStep(),
    };
    return steps;
}

const TTableDeclaration* DeclarationOf(const QString& Table) {
    static const QHash<QString, const TTableDeclaration*> declarations = [] {
        QHash<QString, const TTableDeclaration*> byTable;
        for (const TMergeStep& step : MergeSteps())
            for (const TTableDeclaration& table : step.tables)
                byTable.insert(table.table, &table);
        return byTable;
    }();
    return declarations.value(Table);
}

QString SourceRowsSql(const QString& Table, TJoin Join, const QString& Alias) {
    const TTableDeclaration* declaration = DeclarationOf(Table);
    if (!declaration)
        throw std::logic_error("no declaration for " + Table.toStdString());
    if (declaration->reads == TSourceRows::All)
        return {};
    return QStringLiteral(" %1 %2ST is not NULL")
        .arg(Join == TJoin::Where ? QStringLiteral("where") : QStringLiteral("and"),
             Alias.isEmpty() ? QString() : Alias + QLatin1Char('.'));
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
