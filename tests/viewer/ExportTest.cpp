#include "support/KxdWriter.h"
#include "support/RvfSamples.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ExportRun {
    int exitCode;
    QByteArray out;
    QString err;
};

ExportRun Export(const QString& folder) {
    QProcess process;
    process.start(QStringLiteral(KALMORVIEWER_EXE), {QStringLiteral("--export"), folder});
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(Export, WritesEveryFileOfTheFolderAsOneJsonDocument) {
    QTemporaryDir folder;
    KxdWriter()
        .Header()
        .PA({{"PartnerNazev", "Zeman Petr"}, {"Prijmeni", "Zeman"}, {"PlatceDPH", "A"}})
        .PC({{"PacientNazev", "Hrubý"}}, cp1250::encode("Pozor\tkouše"))
        .DZ({{"Datum", "15.03.2006"}, {"Cas", "8:30:"}}, cp1250::encode("Anamnéza\r\n$@#\r\n"))
        .DH({{"Cas", "8:35"}, {"Teplota", "38.9"}})
        .DZ({{"Datum", "16.03.2006"}}, rvf_samples::Document())
        .VO({{"VariantaNazev", "Nobivac"}})
        .KO({{"Vysledek", "negativní"}})
        .LB({{"Nazev", "ALT"}, {"Vysledek", "0.8"}})
        .Save(folder.filePath("a.kxd"));
    KxdWriter().Header().PA({{"PartnerNazev", "Adámek"}}).Save(folder.filePath("b.kxd"));

    const ExportRun run = Export(folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(root["Files"].toArray().size(), 2);
    const QJsonArray partneri = root["Partneri"].toArray();
    ASSERT_EQ(partneri.size(), 2);
    const QJsonObject zeman = partneri[0].toObject();
    EXPECT_EQ(zeman["PartnerNazev"].toString(), QString("Zeman Petr").leftJustified(51));
    EXPECT_EQ(zeman["PlatceDPH"].toString(), "A");
    EXPECT_EQ(zeman["Poznamka"].toString(), "");
    EXPECT_EQ(partneri[1].toObject()["PartnerNazev"].toString().trimmed(), "Adámek");

    const QJsonObject hruby = zeman["Pacienti"].toArray()[0].toObject();
    EXPECT_EQ(hruby["Poznamka"].toString(), "Pozor\tkouše");
    const QJsonArray records = hruby["DenniZaznamy"].toArray();
    ASSERT_EQ(records.size(), 2);
    const QJsonObject plain = records[0].toObject();
    EXPECT_EQ(plain["Cas"].toString(), "8:30");
    EXPECT_EQ(plain["DekursFormat"].toString(), "text");
    EXPECT_EQ(plain["Dekurs"].toString(), "Anamnéza\r\n$@#\r\n");
    EXPECT_EQ(plain["DekursSize"].toInt(), 15);
    EXPECT_EQ(plain["DenniZaznamHodnoty"].toArray()[0].toObject()["Teplota"].toString(), "38.9");
    const QJsonObject document = records[1].toObject();
    EXPECT_EQ(document["DekursFormat"].toString(), "document");
    EXPECT_EQ(document["Dekurs"].toString(), "Prohlídka\nNadpis kurzíva\t\nřádek A\nřádek B\nΩmega\nÜber\nKonec");
    EXPECT_EQ(hruby["VakcinaceOdcerveni"].toArray()[0].toObject()["VariantaNazev"].toString().trimmed(), "Nobivac");
    EXPECT_EQ(hruby["Koprologie"].toArray()[0].toObject()["Vysledek"].toString().trimmed(), "negativní");
    const QJsonObject lb = hruby["LaboratorniVysledky"].toArray()[0].toObject();
    EXPECT_EQ(lb["Nazev"].toString(), QString("ALT").leftJustified(24));
    EXPECT_EQ(lb["Vysledek"].toString(), QString("0.8").leftJustified(8));

    // Keys come in the model's order, not sorted.
    EXPECT_LT(run.out.indexOf("\"PartnerNazev\""), run.out.indexOf("\"Prijmeni\""));
    EXPECT_LT(run.out.indexOf("\"DenniZaznamy\""), run.out.indexOf("\"VakcinaceOdcerveni\""));
}

TEST(Export, ABadFileGivesTheCzechErrorAndNoDocument) {
    QTemporaryDir folder;
    KxdWriter().Header().PA().Save(folder.filePath("a.kxd"));
    KxdWriter().Header().PA().PC().Tag("DZ").Length(99999).Field("", 135).Save(folder.filePath("b.kxd"));
    const ExportRun bad = Export(folder.path());
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_EQ(bad.err.trimmed(),
              folder.filePath("b.kxd") + ": Chyba čtení: blok 'DZ' přesahuje konec souboru (pozice 904)");

    const ExportRun missing = Export(folder.filePath("nowhere"));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains("neexistuje"));

    QTemporaryDir empty;
    const ExportRun none = Export(empty.path());
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(QJsonDocument::fromJson(none.out).object()["Partneri"].toArray().isEmpty());
}

} // namespace
