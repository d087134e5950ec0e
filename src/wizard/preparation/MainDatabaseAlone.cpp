#include "SourcePreparation.h"

#include "dbaccess/DMKombrix.h"
#include "dbaccess/DatabaseWrites.h"
#include "fb/Database.h"
#include "fb/Error.h"

#include <stdexcept>

// Whatever another program writes to the main database after its backup before the merge would be lost
// when the merged database replaces it. So the merge starts only while nobody else works with the main
// database and notes what it holds, and the completion replaces it only while it holds just that. From
// that last look until the swap the completion keeps the main database open: the engine then lets no
// other program of this computer open it, so nobody writes into the file on its way out.

// As the backup and restore jobs reach it.
QString TSourcePreparation::MainDatabaseText() const {
    return dm_.ServerProtocol == TDMKombrix::TServerProtocol::Local
               ? mainDatabasePath()
               : dm_.ServerName + QLatin1Char(':') + mainDatabasePath();
}

std::unique_ptr<fb::Database> TSourcePreparation::openMainAlone(const QString& consequence) const {
    auto main = std::make_unique<fb::Database>();
    main->setDatabaseName(MainDatabaseText());
    main->setParams(dm_.AdminParams());
    try {
        main->connect();
    } catch (const fb::Error& e) {
        throw std::runtime_error(QStringLiteral("Hlavní databázi %1 nelze otevřít:\n%2\n%3")
                                     .arg(mainDatabasePath(), e.message(), consequence)
                                     .toStdString());
    }
    const QStringList others = OtherConnections(*main);
    if (!others.isEmpty())
        throw std::runtime_error(
            QStringLiteral(
                "S hlavní databází %1 právě pracují další připojení:\n%2\n%3 Ukončete je (například "
                "program praxe na ostatních počítačích) a zkuste to znovu.")
                .arg(mainDatabasePath(), others.join(QLatin1Char('\n')), consequence)
                .toStdString());
    return main;
}

std::unique_ptr<fb::Database> TSourcePreparation::stampMainDatabase() {
    auto main = openMainAlone(QStringLiteral("Sehrávání proto nezačalo."));
    mainStamp_ = TWriteStamp::Take(*main);
    return main;
}

std::unique_ptr<fb::Database> TSourcePreparation::HoldUnchangedMainDatabase() const {
    const QString kept =
        QStringLiteral("Hlavní databáze proto nebyla nahrazena sehranou: ona i soubory všech stanic "
                       "zůstaly beze změny.");
    if (!mainStamp_)
        throw std::runtime_error(
            QStringLiteral("Hlavní databáze nebyla v tomto běhu před sehráním zazálohována. %1")
                .arg(kept)
                .toStdString());
    auto main = openMainAlone(kept);
    const QStringList changed = mainStamp_->ChangedTables(*main);
    if (!changed.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Do hlavní databáze %1 se po její záloze před sehráním zapisovalo (tabulky %2). "
                           "Nahrazení sehranou databází by tyto změny smazalo. %3 Sehrajte data znovu, až "
                           "s hlavní databází nebude nikdo jiný pracovat.")
                .arg(mainDatabasePath(), changed.join(QStringLiteral(", ")), kept)
                .toStdString());
    return main;
}
