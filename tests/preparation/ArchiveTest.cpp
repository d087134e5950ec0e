#include "PreparationFixture.h"

#include "fb/Error.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>

namespace {

const QString kQuestion =
    "Identifikace archivu: \"Ordinace\" neodpovídá identifikaci vyplněné v úvodní tabulce: "
    "\"Počítač 2\"\r\n                          Přejete si přesto sehrát tento archiv?";

class Unpacking : public PreparationTest {
protected:
    void expectWindowClosed() {
        EXPECT_FALSE(m.frmPracuji.isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
};

TEST_F(Unpacking, TheIdentificationDecidesWhetherTheUserIsAsked) {
    const struct {
        std::optional<QString> archiveId;
        bool answer;
        bool asked;
        bool unpacked;
    } cases[] = {
        {"počítač 2", false, false, true},         // differs only in letter case
        {" \t Počítač 2\r\n", false, false, true}, // blanks and line ends around it
        {"", false, false, true},
        {std::nullopt, false, false, true}, // no "Identifikace.txt" at all
        {"Ordinace", false, true, false},
        {"Ordinace", true, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const QString archive = sourceArchive(QString("a%1/pc.zip").arg(n), c.archiveId, 5);
        const QByteArray archiveBytes = fileBytes(archive);
        const QString backup = work(QString("pc%1.fbk").arg(n++));
        m.prompt.questions.clear();
        answer({c.answer});
        prep.CurrentStationId = "Počítač 2";

        EXPECT_EQ(prep.UnpackArchive(archive, backup), c.unpacked);
        EXPECT_EQ(m.prompt.questions, c.asked ? QStringList{kQuestion} : QStringList{});
        EXPECT_EQ(fileBytes(backup), c.unpacked ? backupWithRows(5) : QByteArray());
        EXPECT_EQ(fileBytes(archive), archiveBytes);
        EXPECT_EQ(m.frmPracuji.LabelInfo->text(), "Rozzipování archivu..");
        expectWindowClosed();
    }
    EXPECT_FALSE(prep.ZipEvents.ZipFailed);
    EXPECT_TRUE(m.prompt.errors.isEmpty());
}

TEST_F(Unpacking, AFileThatIsNotAnArchiveOrLacksTheBackupRaisesACzechErrorAndStaysAsItWas) {
    const QString notZip = sourceFile("data/pc2.zip", "toto není archiv");
    const QString noBackup = dir.file("data/pc3.zip");
    makeArchive(noBackup, QString("Počítač 3"), std::nullopt);
    const QByteArray noBackupBytes = fileBytes(noBackup);
    // An identification is a station's name; a megabyte of it is a damaged or forged archive.
    const QString longId = dir.file("data/pc4.zip");
    makeArchive(longId, QString(64 * 1024 + 1, QLatin1Char('x')), backupWithRows(3));
    const struct {
        QString archive;
        QString message;
    } cases[] = {
        {notZip, QString("Soubor %1 nelze otevřít jako archiv ZIP: soubor není archiv ZIP").arg(notZip)},
        {noBackup, QString("Archiv %1 neobsahuje zálohu databáze (Kalmor.cb0), a proto jej nelze sehrát.")
                       .arg(noBackup)},
        {longId, QString("Archiv %1 je poškozený: jeho identifikace stanice (Identifikace.txt) je delší než "
                         "64 KiB.")
                     .arg(longId)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive.toStdString());
        prep.CurrentStationId = "Počítač 3";
        try {
            prep.UnpackArchive(c.archive, work("pc.fbk"));
            FAIL() << "a bad archive was unpacked";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
        EXPECT_FALSE(QFile::exists(work("pc.fbk")));
        expectWindowClosed();
    }
    EXPECT_EQ(fileBytes(notZip), "toto není archiv");
    EXPECT_EQ(fileBytes(noBackup), noBackupBytes);
}

TEST_F(Unpacking, ADamagedItemIsReportedAndItsRestoreFailsWithACzechError) {
    // Deflated data with its middle overwritten: the item no longer inflates to its checksum.
    const QString archive = sourceArchive("data/pc2.zip", "Počítač 2", 40);
    QByteArray bytes = fileBytes(archive);
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    writeFile(archive, bytes);

    prep.CurrentStationId = "Počítač 2";
    // Unpacking does not judge the item; its failure shows to the user and again at the restore.
    EXPECT_TRUE(prep.UnpackArchive(archive, work("pc2.fbk")));
    EXPECT_TRUE(prep.ZipEvents.ZipFailed);
    ASSERT_EQ(m.prompt.errors.size(), 1);
    EXPECT_TRUE(m.prompt.errors[0].startsWith("Při dekomprimování zálohy nastala chyba: \n" + work("pc2.fbk") + "\n"))
        << m.prompt.errors[0].toStdString();
    // Whether the checksum or the inflating notices it, the user reads why in Czech.
    EXPECT_TRUE(m.prompt.errors[0].contains("archiv je poškozený (kód ")) << m.prompt.errors[0].toStdString();
    EXPECT_EQ(fileBytes(archive), bytes);
    expectWindowClosed();

    EXPECT_THROW(m.dm.RestoreDatabase(work("pc2.fdb"), work("pc2.fbk"), TDMKombrix::ThisComputer, "Obnova",
                                      TDMKombrix::ShowLog),
                 fb::Error);
}

} // namespace

namespace {

// An archive packed at completion is one that preparation accepts for the same station: its
// identification in Windows-1250 and the backup byte for byte, with the working window's texts.
TEST_F(Unpacking, APackedArchiveIsUnpackedAgainByThePreparation) {
    const QString backup = sourceFile("data/pc2.fbk", backupWithRows(40));
    prep.CurrentStationId = "Počítač 2 – ordinace";
    QDir().mkpath(dir.file("vysledek"));
    ASSERT_TRUE(prep.PackArchive(backup, dir.file("vysledek/pc2.zip")));
    EXPECT_TRUE(m.prompt.errors.isEmpty()) << m.prompt.errors.join('\n').toStdString();
    expectWindowClosed();
    EXPECT_EQ(m.frmPracuji.LabelInfo->text(), "Zipování souboru...");

    m.prompt.questions.clear();
    ASSERT_TRUE(prep.UnpackArchive(dir.file("vysledek/pc2.zip"), work("zpet.fbk")));
    EXPECT_TRUE(m.prompt.questions.isEmpty());
    EXPECT_EQ(fileBytes(work("zpet.fbk")), backupWithRows(40));
    EXPECT_EQ(fileBytes(backup), backupWithRows(40));
}

// A folder that does not exist takes no archive: the failure is the user's message, and no file is left.
TEST_F(Unpacking, AnArchiveThatCannotBeWrittenFailsWithTheItemMessage) {
    const QString backup = sourceFile("data/pc2.fbk", backupWithRows(5));
    prep.CurrentStationId = "Počítač 2";
    EXPECT_FALSE(prep.PackArchive(backup, dir.file("neni/pc2.zip")));
    ASSERT_EQ(m.prompt.errors.size(), 1);
    EXPECT_TRUE(m.prompt.errors[0].startsWith("Při komprimování zálohy nastala chyba: \n" + backup + "\n"))
        << m.prompt.errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("neni")));
    expectWindowClosed();
}

} // namespace
