// Writes the seed corpora of the viewer's fuzz targets: exchange files and daily-record documents that
// reach every block kind and item class the readers know.

#include "support/KxdWriter.h"
#include "support/RvfSamples.h"

#include <QCoreApplication>
#include <QDir>

namespace {

void Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray FullFile(const QByteArray& dekurs) {
    return KxdWriter()
        .Header()
        .PA({{"PartnerNazev", "Dvořák"}, {"Dodatek", "a\tb"}})
        .PC({{"PacientNazev", "Žofka"}}, cp1250::encode("poznámka"), "xx")
        .DZ({{"Datum", "12.03.2006"}, {"Cas", "8:30:"}}, dekurs)
        .DH({{"Cas", "9:15:"}, {"Teplota", "38.5"}})
        .DZ()
        .VO({{"VariantaNazev", "Nobivac"}})
        .KO({{"Vysledek", "negativní"}})
        .LB({{"Nazev", "ALT"}})
        .PC({{"PacientNazev", "Rex"}})
        .Bytes();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        qFatal("usage: viewer_fuzz_seeds FOLDER");
    const QDir root(QString::fromLocal8Bit(argv[1]));
    root.mkpath("kxd_reader");
    root.mkpath("rvf_document");

    const QByteArray document = rvf_samples::Document();
    Save(root.filePath("kxd_reader/plain.kxd"), FullFile(cp1250::encode("Anamnéza\r\n$@#\r\nNález")));
    Save(root.filePath("kxd_reader/document.kxd"), FullFile(document));
    Save(root.filePath("kxd_reader/owner-only.kxd"), KxdWriter().Header().PA().Bytes());
    Save(root.filePath("kxd_reader/lab-before-vaccination.kxd"),
         KxdWriter().Header().PA().PC().LB().VO().PC().Bytes());

    Save(root.filePath("rvf_document/document.rvf"), document);
    Save(root.filePath("rvf_document/plain.txt"), cp1250::encode("Anamnéza\r\n$@#\r\nNález\rTerapie\n"));
    Save(root.filePath("rvf_document/old.rvf"), "0 2 1 0 0\r\nstarý\r\nformát\r\n");
    Save(root.filePath("rvf_document/utf8-names.rvf"),
         "-8 1 3 1\r\n-10 3 0 0 0 0\r\n" + QStringLiteral("snímek").toUtf8() + "\r\nTPNGObject\r\n" +
             rvf_samples::Png(1, 1).toHex() + "\r\n");
    return 0;
}
