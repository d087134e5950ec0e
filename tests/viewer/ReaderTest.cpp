#include "EI_Import.h"
#include "support/KxdWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Padded(const QString& text, int width) { return text.leftJustified(width, u' '); }

// Reads one file's bytes into a fresh model.
std::shared_ptr<TPartneri> ReadBytes(const QByteArray& bytes) {
    auto partneri = std::make_shared<TPartneri>(nullptr);
    ReadExchangeFile(bytes, *partneri);
    return partneri;
}

QString ErrorOf(const QByteArray& bytes) {
    try {
        ReadBytes(bytes);
    } catch (const EKalmorData& error) {
        return error.Message;
    }
    return QStringLiteral("(no error)");
}

TEST(Reader, ReadsEveryBlockWithItsFieldsAsDecoded) {
    KxdWriter file;
    file.Header()
        .PA({{"PartnerNazev", "Dvořáková Šárka"}, {"Titul", "MVDr."}, {"ID_Trida_Partnera", "3"}, {"PSC", "60200"},
             {"Dodatek", "a\tb"}})
        .PC({{"PacientNazev", "Žofka"}, {"Druh", "pes"}, {"Dulezite", "alergie"}}, cp1250::encode("řádek 1\r\nřádek\t2"),
            "skipped part")
        .DZ({{"Datum", "12.03.2006"}, {"Cas", "8:30:"}, {"DiagnozaPopis", "otitis"}, {"Hodnoceni", "lepší"}},
            cp1250::encode("první\r\ndruhý"))
        .DH({{"Cas", "9:15:"}, {"Teplota", "38.5"}, {"Tep", "90"}, {"Dech", "20"}, {"Tlak_Dya", "80"},
             {"Tlak_Sys", "120"}, {"Hmotnost", "12.5"}})
        .DZ({{"Datum", "13.03.2006"}})
        .VO({{"Datum", "01.04.2006"}, {"VariantaNazev", "Nobivac"}, {"Typ", "V"}})
        .KO({{"Datum", "02.04.2006"}, {"Vysledek", "negativní"}})
        .LB({{"Datum", "03.04.2006"}, {"Klic", "K1"}, {"Kod", "ALT"}, {"Nazev", "alaninaminotransferáza"},
             {"Vysledek", "0.8"}, {"Hodnoceni", "N"}});
    const auto partneri = ReadBytes(file.Bytes());

    ASSERT_EQ(partneri->Count(), 1);
    const TPartner& pa = (*partneri)[0];
    EXPECT_EQ(pa.PartnerNazev(), Padded("Dvořáková Šárka", 51));
    EXPECT_EQ(pa.Dodatek(), Padded("a b", 30)); // a tab becomes one blank
    EXPECT_EQ(pa.Poznamka(), QString());
    ASSERT_EQ(pa.Pacienti.Count(), 1);
    const TPacient& pc = pa.Pacienti[0];
    EXPECT_EQ(pc.Poznamka(), "řádek 1\r\nřádek\t2"); // taken raw
    ASSERT_EQ(pc.DenniZaznamy.Count(), 2);
    const TDenniZaznam& dz = pc.DenniZaznamy[0];
    EXPECT_EQ(dz.Cas(), "8:30");
    EXPECT_EQ(dz.Dekurs(), cp1250::encode("první\r\ndruhý"));
    EXPECT_EQ(dz.DekursSize(), dz.Dekurs().size());
    ASSERT_EQ(dz.DenniZaznamHodnoty.Count(), 1);
    EXPECT_EQ(dz.DenniZaznamHodnoty[0].Cas(), "9:15");
    EXPECT_EQ(dz.DenniZaznamHodnoty[0].Tlak_Sys(), "120 ");
    EXPECT_EQ(pc.DenniZaznamy[1].DekursSize(), 0); // N3 = 0
    EXPECT_TRUE(pc.DenniZaznamy[1].Dekurs().isEmpty());
    EXPECT_EQ(pc.DenniZaznamy[1].Cas(), "     ");
    ASSERT_EQ(pc.VakcinaceOdcerveni.Count(), 1);
    ASSERT_EQ(pc.Koprologie.Count(), 1);
    ASSERT_EQ(pc.LaboratorniVysledky.Count(), 1);
    const TLaboratorniVysledek& lb = pc.LaboratorniVysledky[0];
    EXPECT_EQ(lb.Nazev(), Padded("alaninaminotransferáza", 24));
    EXPECT_EQ(lb.Vysledek(), Padded("0.8", 8));
    EXPECT_EQ(lb.Hodnoceni(), Padded("N", 4));

    // The joined texts keep every field as read; GetPC and GetDZ end with a CR, the others do not.
    EXPECT_EQ(partneri->GetPACaption(0), "Dvořáková Šárka");
    const QStringList paTexts = partneri->GetPA(0).split(u'\r');
    ASSERT_EQ(paTexts.size(), 11);
    EXPECT_EQ(paTexts[1], Padded("MVDr.", 10));
    EXPECT_EQ(paTexts[3], Padded("60200", 6));
    EXPECT_EQ(paTexts[10], Padded("3", 6));
    EXPECT_EQ(partneri->GetPCCaption(0, 0), "Žofka");
    const QString pcText = partneri->GetPC(0, 0);
    EXPECT_TRUE(pcText.endsWith(Padded("alergie", 30) + u'\r'));
    EXPECT_EQ(pcText.count(u'\r'), 15);
    EXPECT_EQ(partneri->GetPCPoznamka(0, 0), pc.Poznamka());
    EXPECT_EQ(partneri->GetDZCaption(0, 0, 0), "12.03.2006 8:30 otitis");
    EXPECT_EQ(partneri->GetDZ(0, 0, 0), "12.03.2006\r8:30\r" + Padded("otitis", 100) + u'\r' + Padded("lepší", 20) + u'\r');
    EXPECT_EQ(partneri->GetDZCaption(0, 0, 1), "13.03.2006");
    EXPECT_EQ(partneri->GetDHCaption(0, 0, 0, 0), "9:15");
    EXPECT_EQ(partneri->GetDH(0, 0, 0, 0), "9:15\r38.5\r90  \r20  \r12.5  \r80  \r120 ");
    EXPECT_EQ(partneri->GetVOCaption(0, 0, 0), "01.04.2006 Nobivac");
    EXPECT_EQ(partneri->GetVO(0, 0, 0), "01.04.2006\r" + Padded("Nobivac", 50) + "\rV   ");
    EXPECT_EQ(partneri->GetKOCaption(0, 0, 0), "02.04.2006 negativní");
    EXPECT_EQ(partneri->GetKO(0, 0, 0), "02.04.2006\r" + Padded("negativní", 20));
    EXPECT_EQ(partneri->GetLBCaption(0, 0, 0), "03.04.2006 ALT");
    EXPECT_EQ(partneri->GetLB(0, 0, 0),
              "03.04.2006\rALT \r" + Padded("alaninaminotransferáza", 24) + u'\r' + Padded("0.8", 8));
    EXPECT_THROW(partneri->GetPC(0, 1), EKalmorData);
}

TEST(Reader, AZeroByteEndsAFieldAndAnEmptyTimeStaysEmpty) {
    KxdWriter file;
    file.Header().PA().PC().Tag("DZ").Length(0).Field("01.01.2006", 10).Raw(QByteArray("\0:30:", 5));
    file.Raw(QByteArray("diag\0nosis", 10)).Field("", 90).Field("", 20);
    const auto partneri = ReadBytes(file.Bytes());
    const TDenniZaznam& dz = (*partneri)[0].Pacienti[0].DenniZaznamy[0];
    EXPECT_EQ(dz.Cas(), "");
    EXPECT_EQ(dz.DiagnozaPopis(), "diag");
}

TEST(Reader, EndsWhereTheBlocksEnd) {
    // A file that ends right after its owner block: one partner without patients.
    EXPECT_EQ((*ReadBytes(KxdWriter().Header().PA().Bytes()))[0].Pacienti.Count(), 0);

    // Laboratory results before vaccinations end the file there; what follows is not read.
    KxdWriter file;
    file.Header().PA().PC({{"PacientNazev", "Rex"}}).DZ().LB().LB().VO().KO().PC({{"PacientNazev", "Max"}});
    const auto partneri = ReadBytes(file.Bytes());
    const TPacienti& pacienti = (*partneri)[0].Pacienti;
    ASSERT_EQ(pacienti.Count(), 1);
    EXPECT_EQ(pacienti[0].LaboratorniVysledky.Count(), 2);
    EXPECT_EQ(pacienti[0].VakcinaceOdcerveni.Count(), 0);

    // Bytes after the last patient, even a stray single byte, are ignored.
    EXPECT_EQ((*ReadBytes(KxdWriter().Header().PA().PC().Raw("X").Bytes()))[0].Pacienti.Count(), 1);
}

TEST(Reader, BadFilesGiveAClearErrorAndNoReadOutsideTheData) {
    const QByteArray partner = KxdWriter().Header().PA().Bytes();
    const QByteArray patient = KxdWriter().PC({}, "note").Bytes();
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"shorter than the header", QByteArray(60, 'H'), "Neznámý blok ''"},
        {"unknown first tag", KxdWriter().Header().Tag("XY").Bytes(), "Neznámý blok 'XY'"},
        {"owner block cut short", partner.left(partner.size() - 5),
         "Chyba čtení: blok 'PA' přesahuje konec souboru (pozice 102)"},
        {"patient block cut short", partner + patient.left(200),
         "Chyba čtení: blok 'PC' přesahuje konec souboru (pozice 384)"},
        {"note longer than the file", partner + patient.left(patient.size() - 2),
         "Chyba čtení: blok 'PC' přesahuje konec souboru (pozice 757)"},
        {"negative length", partner + KxdWriter().Tag("PC").Length(-5).Length(0).Field("", 353).Bytes(),
         "Záporná délka -5 v bloku 'PC' (pozice 384)"},
        {"length not a number", partner + KxdWriter().Tag("PC").Raw("  12a     ").Length(0).Field("", 353).Bytes(),
         "'12a' není platná celočíselná hodnota (blok 'PC', pozice 384)"},
        {"empty length", partner + KxdWriter().Tag("PC").Field("\t", 10).Length(0).Field("", 353).Bytes(),
         "'' není platná celočíselná hodnota (blok 'PC', pozice 384)"},
        {"daily record text longer than the file",
         partner + KxdWriter().PC().Tag("DZ").Length(1000000).Field("", 135).Raw("short").Bytes(),
         "Chyba čtení: blok 'DZ' přesahuje konec souboru (pozice 904)"},
        {"value block cut short", partner + KxdWriter().PC().DZ().Tag("DH").Raw("8:30").Bytes(),
         "Chyba čtení: blok 'DH' přesahuje konec souboru (pozice 906)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.bytes), c.message) << c.what;
}

class LoadTest : public ::testing::Test {
protected:
    QString Folder(const QString& name) {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    static void Save(const QString& folder, const QString& name, const QString& partner) {
        KxdWriter().Header().PA({{"PartnerNazev", partner}}).PC().Save(folder + u'/' + name);
    }

    QTemporaryDir root;
    TKalmorViewPacientData data;
};

TEST_F(LoadTest, ReadsEveryExchangeFileOfTheFolderInNameOrder) {
    const QString folder = Folder("data");
    Save(folder, "b.kxd", "Beneš");
    Save(folder, "A.KXD", "Adámek");
    Save(folder, "c.txt", "not an exchange file");
    QDir(folder).mkdir("d.kxd");
    data.FilePath = folder;
    data.Load();
    EXPECT_EQ(data.Files, QStringList({folder + "/A.KXD", folder + "/b.kxd"}));
    ASSERT_EQ(data.Partneri().Count(), 2);
    EXPECT_EQ(data.GetPACaption(0), "Adámek");
    EXPECT_EQ(data.GetPACaption(1), "Beneš");
}

TEST_F(LoadTest, WithoutAFolderItRefusesToRead) {
    try {
        data.Load();
        FAIL();
    } catch (const EKalmorData& error) {
        EXPECT_EQ(error.Message, "Není zadána cesta k datům");
    }
}

TEST_F(LoadTest, AsksForAnotherFolderUntilOneHoldsFilesOrTheUserGivesUp) {
    const QString empty = Folder("empty");
    const QString alsoEmpty = Folder("also-empty");
    const QString full = Folder("full");
    Save(full, "x.kxd", "Novák");
    QStringList presets;
    QStringList answers = {alsoEmpty, full};
    data.OnInputBox = [&](const QString& caption, const QString& prompt, const QString& value) {
        EXPECT_EQ(caption, "Kalmor 2006");
        EXPECT_EQ(prompt, "Zadejte cestu k souborům výměny dat (*.kxd):");
        presets.append(value);
        return answers.takeFirst();
    };
    data.FilePath = empty;
    data.Load();
    EXPECT_EQ(presets, QStringList({empty, alsoEmpty}));
    EXPECT_EQ(data.FilePath, full);
    ASSERT_EQ(data.Partneri().Count(), 1);

    // Cancel answers the preset: nothing is read and the model stays as it was.
    const auto before = data.PartneriRef();
    answers = {empty};
    data.FilePath = empty;
    data.Load();
    EXPECT_EQ(data.PartneriRef(), before);
    EXPECT_EQ(data.GetPACaption(0), "Novák");
}

TEST_F(LoadTest, AnErrorEndsTheReadAndKeepsThePartnersReadBefore) {
    const QString folder = Folder("data");
    Save(folder, "a.kxd", "Adámek");
    KxdWriter().Header().Tag("ZZ").Save(folder + "/b.kxd");
    Save(folder, "c.kxd", "Cibulka");
    data.FilePath = folder;
    try {
        data.Load();
        FAIL();
    } catch (const EKalmorData& error) {
        EXPECT_EQ(error.Message, "Neznámý blok 'ZZ'");
        EXPECT_EQ(error.FileName, folder + "/b.kxd");
    }
    ASSERT_EQ(data.Partneri().Count(), 1);
    EXPECT_EQ(data.GetPACaption(0), "Adámek");
}

} // namespace
