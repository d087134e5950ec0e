#include "ZipErrorText.h"

#include <zip.h>

QString ZipErrorText(int errorCode) {
    switch (errorCode) {
    case ZIP_ER_MULTIDISK: return QStringLiteral("archiv rozdělený na více částí nelze použít");
    case ZIP_ER_RENAME: return QStringLiteral("dočasný soubor archivu nelze přejmenovat");
    case ZIP_ER_CLOSE: return QStringLiteral("soubor archivu nelze zavřít");
    case ZIP_ER_SEEK: return QStringLiteral("v souboru archivu nelze vyhledávat");
    case ZIP_ER_READ: return QStringLiteral("soubor archivu nelze přečíst");
    case ZIP_ER_WRITE: return QStringLiteral("soubor nelze zapsat (je na disku dost místa?)");
    case ZIP_ER_CRC: return QStringLiteral("kontrolní součet nesouhlasí, archiv je poškozený");
    case ZIP_ER_ZIPCLOSED: return QStringLiteral("archiv byl mezitím zavřen");
    case ZIP_ER_NOENT: return QStringLiteral("soubor neexistuje");
    case ZIP_ER_EXISTS: return QStringLiteral("soubor již existuje");
    case ZIP_ER_OPEN: return QStringLiteral("soubor nelze otevřít (chybí oprávnění, nebo je to složka?)");
    case ZIP_ER_TMPOPEN: return QStringLiteral("nelze vytvořit dočasný soubor");
    case ZIP_ER_ZLIB: return QStringLiteral("komprimovaná data nelze rozbalit, archiv je poškozený");
    case ZIP_ER_MEMORY: return QStringLiteral("nedostatek paměti");
    case ZIP_ER_CHANGED: return QStringLiteral("položka archivu byla mezitím změněna");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("archiv je komprimován nepodporovanou metodou");
    case ZIP_ER_EOF: return QStringLiteral("archiv je neúplný (předčasný konec souboru)");
    case ZIP_ER_INVAL: return QStringLiteral("neplatný požadavek na archiv");
    case ZIP_ER_NOZIP: return QStringLiteral("soubor není archiv ZIP");
    case ZIP_ER_INTERNAL: return QStringLiteral("vnitřní chyba knihovny pro archivy ZIP");
    case ZIP_ER_INCONS: return QStringLiteral("archiv je poškozený (jeho obsah si odporuje)");
    case ZIP_ER_REMOVE: return QStringLiteral("soubor nelze odstranit");
    case ZIP_ER_DELETED: return QStringLiteral("položka archivu byla odstraněna");
    case ZIP_ER_ENCRNOTSUPP: return QStringLiteral("archiv je zašifrován nepodporovanou metodou");
    case ZIP_ER_RDONLY: return QStringLiteral("archiv lze jen číst");
    case ZIP_ER_NOPASSWD: return QStringLiteral("archiv je zašifrovaný a heslo k němu není");
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("heslo archivu nesouhlasí");
    case ZIP_ER_OPNOTSUPP: return QStringLiteral("tuto operaci archiv nepodporuje");
    case ZIP_ER_INUSE: return QStringLiteral("archiv je právě používán");
    case ZIP_ER_TELL: return QStringLiteral("v souboru archivu nelze zjistit pozici");
#ifdef ZIP_ER_COMPRESSED_DATA
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("komprimovaná data jsou neplatná, archiv je poškozený");
#endif
#ifdef ZIP_ER_CANCELLED
    case ZIP_ER_CANCELLED: return QStringLiteral("práce s archivem byla přerušena");
#endif
    default: return QStringLiteral("neznámá chyba archivu ZIP č. %1").arg(errorCode);
    }
}
