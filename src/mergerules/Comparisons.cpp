#include "ExistingRow.h"

#include <stdexcept>

// How each table compares a record the main database has with its main row: the fields never written or
// taken over, what the user is shown and what a missing main row means. The steps find the main row; this
// is the rest of what they say about it.

namespace {

// The columns of an item's selection that tell its document and predecessor, and its own key: none is an
// item column to write.
const QString kItemColumns = QStringLiteral(
    "ID_DOKLAD_POLOZKA,DOKLAD,TYP_DOKLADU,DATUM_DOKLADU,DOKLAD_PREDEK,TYP_PREDEK,DATUM_PREDEK");

constexpr const char* kStockItemCaptions = "Položka;VARIANTA_NAZEV|Cena MJ;CENA_MJ|Množství;MNOZSTVI|Měrná "
                                           "jednotka;MERNA_JEDNOTKA|Šarže;VYROBNI_CISLO";

} // namespace

const TKombrix::TExistingRow& TKombrix::comparisonOf(const QString& Table) {
    using TMiss = TExistingRow::TMiss;
    static const TExistingRow kComparisons[] = {
        // The organisation structure, access rights and users: a recognised row that is gone stops the merge.
        {.table = "ZARIZENI_BANKA",
         .leaveOut = "ID_ZARIZENI_BANKA,ID_ZARIZENI_NEW",
         .keepText = "ID_ZARIZENI",
         .caption = "Banka zařízení",
         .captions = "Banka;BANKA|Název banky;ZARIZENI_BANKA|Nazev;ZARIZENI_BANKA_NAZEV|"
                     "Hlavní účet;HLAVNI_UCET",
         .miss = TMiss::Fails},
        {.table = "ODDELENI",
         .leaveOut = "ID_ODDELENI,ID_ODDELENI_NEW,ID_ZARIZENI_NEW,CENIK,ID_CENIK",
         .keepText = "ID_ODDELENI,ID_ZARIZENI_NEW,ID_ODDELENI_NEW,CENIK,ID_CENIK",
         .caption = "Oddělení",
         .captions = "Zkratka;ZKRATKA|Název;NAZEV",
         .miss = TMiss::Fails},
        {.table = "PRACOVISTE",
         .leaveOut = "ID_PRACOVISTE,ID_PRACOVISTE_NEW,ID_ZARIZENI_NEW,ID_ODDELENI_NEW",
         .keepText = "ID_PRACOVISTE,ID_ZARIZENI_NEW,ID_PRACOVISTE_NEW,ID_ODDELENI_NEW",
         .caption = "Pracoviště",
         .captions = "Zkratka;ZKRATKA|Název;NAZEV|Chorobopis;CHOROBOPIS",
         .miss = TMiss::Fails},
        {.table = "PRISTUP",
         .leaveOut = "ID_PRISTUP,ID_PRISTUPOVA_PRAVA_NEW,ID_PRISTUP_NEW",
         .keepText = "ID_PRISTUP,ID_PRISTUPOVA_PRAVA_NEW",
         .caption = "Přístupová práva",
         .captions = "Modul;ID_PRISTPRAV|Úroveň;UROVEN",
         .miss = TMiss::Fails},
        {.table = "UZIVATEL_NEW",
         .leaveOut = "ID_UZIVATEL,ID_UZIVATEL_NEW,ZKRATKA",
         .keepText = "ID_UZIVATEL,ID_UZIVATEL_NEW,ZKRATKA",
         .caption = "Uživatel",
         .captions = "Název;UZIVATEL_NAZEV|Příjmení;PRIJMENI|Jméno;JMENO|Titul;TITUL|Titul "
                     "za;APENDIX|Zkratka;ZKRATKA|Rodné číslo;RODNE_CISLO|Kód ČVK;KOD_CVK|"
                     "Aktivní;AKTIVNI|Kód hesla;HASH|Poznámka;POZNAMKA",
         .miss = TMiss::Fails},
        {.table = "PRACUZIV",
         .leaveOut = "ID_PRACUZIV,ID_PRACUZIV_NEW,ID_ZARIZENI_NEW,ID_PRACOVISTE_NEW,ID_UZIVATEL_NEW,"
                     "ID_PRISTUPOVA_PRAVA_NEW",
         .keepText = "ID_PRACUZIV,ID_ZARIZENI_NEW,ID_PRACUZIV_NEW,ID_PRACOVISTE_NEW,ID_UZIVATEL_NEW,"
                     "ID_PRISTUPOVA_PRAVA_NEW",
         .caption = "Uživatelé pracoviště",
         .captions = "Úroveň;UROVEN|Práva ID;ID_PRISTPRAV|Objednávat;OBJEDNAVAT",
         .miss = TMiss::Fails},
        {.table = "PRISTUP_ORG_JEDNOTKA",
         .leaveOut = "ID_PRISTUP_ORG_JEDNOTKA,ID_PRISTUP_ORG_JEDNOTKA_NEW,ID_ZARIZENI_NEW,"
                     "ID_PRACOVISTE_NEW,ID_ODDELENI_NEW,ID_PRISTUP_NEW",
         .keepText = "ID_PRISTUP_ORG_JEDNOTKA,ID_ZARIZENI_NEW,ID_PRISTUP_ORG_JEDNOTKA_NEW,"
                     "ID_PRACOVISTE_NEW,ID_ODDELENI_NEW,ID_PRISTUP_NEW",
         .caption = "Práva k organizačním jednotkám",
         .captions = "ID;ID_PRISTUP_ORG_JEDNOTKA|Název;ORG_JEDNOTKA_NAZEV",
         .writeKey = {"ID_PRISTUP_ORG_JEDNOTKA"}},
        // Code lists, partners, patients, stock cards and cases, found by their codes.
        {.table = "DIAGNOZA",
         .leaveOut = "ID_DIAGNOZA",
         .keepText = "ID_DIAGNOZA",
         .caption = "Diagnóza",
         .captions = "Název;DIAGNOZA_NAZEV|Skupina;SKUPINA",
         .miss = TMiss::Fails},
        {.table = "PARTNER",
         .leaveOut = "ID_PARTNER",
         .keepText = "ID_PARTNER",
         .caption = "Partner",
         .captions = "Název;PARTNER_NAZEV|Příjmení;PRIJMENI|Jméno;JMENO|Titul 1;TITUL|Titul "
                     "2;APENDIX|Identifikátor;IDENTIFIKATOR|DIČ;DIC|Ulice;ULICE|PSČ;PSC|Obec;OBEC|"
                     "Chovná stanice;CHOVNA_STANICE|Pohledávka;SALDO|Účet;UCET_STATUS",
         .miss = TMiss::Fails},
        {.table = "PACIENT",
         .leaveOut = "PARTNER,ID_PACIENT",
         .keepText = "ID_PACIENT",
         .caption = "Pacient",
         .captions = "Jméno;PACIENT_NAZEV|Druh;DRUH|Plemeno;RASA|Pohlaví;POHLAVI|Barva;BARVA|"
                     "Farma;FARMA|Katastr;KATASTR|Obec;MISTO|Datum narození;DATUM_NAROZENI|Rok "
                     "narozeni;ROK_NAROZENI|Hmotnost;HMOTNOST|Důležité;DULEZITE|Příští "
                     "návštěva;PRISTI_NAVSTEVA|Lyssetka;LYSSETKA|Kod RID;KOD_RID|Datum "
                     "registrace;DATUM_REGISTRACE",
         .miss = TMiss::Fails},
        {.table = "VARIANTA",
         .leaveOut = "ID_VARIANTA",
         .keepText = "ID_VARIANTA",
         .caption = "Karta",
         .captions = "Název;VARIANTA_NAZEV|Specifikace;TYP|M.J. sklad;MERNA_JEDNOTKA_SK|M.J. "
                     "vydej;MERNA_JEDNOTKA_VY|Převod jednotek;PREVOD_JEDNOTEK|DPH prodej;DPH_PRODEJ|"
                     "Dodatek;DODATEK|Výrobce;VYROBCE",
         .miss = TMiss::Fails},
        {.table = "PRIPAD",
         .leaveOut = "PACIENT,ID_PRIPAD",
         .keepText = "ID_PRIPAD,ID_PACIENT",
         .caption = "Případ",
         .captions =
             "Případ;PRIPAD|Datum otevření;DATUM_OTEVRENI|Datum uzavření;DATUM_UZAVRENI|Aktivní;AKTIVNI|"
             "Diagnóza;DIAGNOZA|Název diagnózy;DIAGNOZA_NAZEV|Poznámka;POZNAMKA"},
        // The daily records and what hangs under them, found under their main daily record.
        {.table = "DENNI_ZAZNAM",
         .leaveOut = "ID_DENNI_ZAZNAM,PACIENT,DOKLAD,TYP_DOKLADU,DATUM_DOKLADU,DATUM_PRIPADU",
         .keepText = "ID_DENNI_ZAZNAM",
         .caption = "Denní záznam",
         .captions = "Datum;DATUM|Případ;PRIPAD|Diagnóza;DIAGNOZA|Název diagnózy;DIAGNOZA_NAZEV|"
                     "Popis diagnózy;DIAGNOZA_POPIS|Hodnocení;HODNOCENI"},
        {.table = "DENNI_ZAZNAM_OFTALMO",
         .leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
         .keepText = "ID_DENNI_ZAZNAM,PACIENT",
         .caption = "Denní záznam oftalmologický",
         .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"},
        {.table = "DENNI_ZAZNAM_ORTOPED",
         .leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
         .keepText = "ID_DENNI_ZAZNAM,PACIENT",
         .caption = "Denní záznam ortopedický",
         .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"},
        {.table = "DENNI_ZAZNAM_STOMATO",
         .leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
         .keepText = "ID_DENNI_ZAZNAM,PACIENT",
         .caption = "Denní záznam stomatologický",
         .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"},
        {.table = "DENNI_ZAZNAM_MEKKE_TKANE",
         .leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
         .keepText = "ID_DENNI_ZAZNAM,PACIENT",
         .caption = "Denní záznam měkké tkáně",
         .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"},
        {.table = "DZS_ZUB",
         .leaveOut = "ID_DENNI_ZAZNAM,PACIENT",
         .keepText = "ID_DENNI_ZAZNAM",
         .caption = "Denní záznam zuby",
         .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id zub;ID_ZUB|Nález;HODNOTA|Zákork;HODNOTA1"},
        // The small code lists and reports.
        {.table = "LABHODN",
         .leaveOut = "ID_LABHODN",
         .keepText = "ID_LABHODN",
         .caption = "LabHodn",
         .captions = "Zkratka;ZKRATKA|Hodnocení;HODNOCENI"},
        {.table = "LAB_VAZBY",
         .leaveOut = "ID_TYP_ZADANKY,ID_POLOZKA_ZADANKY,ID_TYP_VZORKU,VARIANTA",
         .keepText = "ID_TYP_ZADANKY,ID_POLOZKA_ZADANKY,ID_TYP_VZORKU,VARIANTA,ID_VARIANTA",
         .caption = "LAB_VAZBY",
         .captions = "Parametr;PARAMETR|Metoda;ID_METODA|Varianta;ID_VARIANTA"},
        {.table = "OZNACENI_ZAZNAMU",
         .leaveOut = "ID_OZNACENI_ZAZNAMU",
         .keepText = "ID_OZNACENI_ZAZNAMU",
         .caption = "OznaceniZaznamu",
         .captions = "Název označení;OZNACENI_ZAZNAMU_NAZEV|Barva pozadí;BARVA_POZADI|"
                     "Barva písma;BARVA_PISMA|Tučně;TUCNE|Kurziva;KURZIVA"},
        {.table = "ZPRAVA",
         .leaveOut = "ID_ZPRAVA,PACIENT",
         .keepText = "ID_ZPRAVA,ID_PACIENT",
         .caption = "Zpráva",
         .captions = "Pacient;ID_PACIENT|Datum;DATUM|Hlavička;HLAVICKA|Text;TEXT"},
        // The documents and their items, found by their series and number; the columns that tell the
        // document or predecessor are the selection's, not the item table's.
        {.table = "DOKLAD",
         .leaveOut = "ID_DOKLAD",
         .keepText = "ID_DOKLAD",
         .caption = "Doklad",
         .captions = "Doklad;DOKLAD|Partner;PARTNER_NAZEV|Datum dokladu;DATUM_DOKLADU|Dodatek;DODATEK|"
                     "Cena;CENA|Zaplaceno;ZAPLACENO",
         .miss = TMiss::Fails},
        {.table = "DOKLAD_POLOZKA_BV",
         .leaveOut = kItemColumns,
         .keepText = kItemColumns,
         .caption = "Položka bankovního výpisu",
         .captions = "Text;TEXT|Párovací symbol;PAROVACI_SYMBOL|Var. symbol;VARIABILNI_SYMBOL|Konst. "
                     "symbol;KONSTANTNI_SYMBOL|Spec. symbol;SPECIFICKY_SYMBOL|Cena MJ;CENA_MJ",
         .miss = TMiss::Fails},
        {.table = "DOKLAD_POLOZKA_FA",
         .leaveOut = kItemColumns,
         .keepText = kItemColumns,
         .caption = "Položka faktury",
         .captions = "Položka;VARIANTA_NAZEV|Text;TEXT|Cena MJ;CENA_MJ|Množství;MNOZSTVI|Měrná "
                     "jednotka;MERNA_JEDNOTKA|Šarže;VYROBNI_CISLO|Párovací symbol;PAROVACI_SYMBOL",
         .miss = TMiss::Fails},
        {.table = "DOKLAD_POLOZKA_PD",
         .leaveOut = kItemColumns,
         .keepText = kItemColumns,
         .caption = "Položka pokladního dokladu",
         .captions = kStockItemCaptions,
         .miss = TMiss::Fails},
        {.table = "DOKLAD_POLOZKA_UM",
         .leaveOut = kItemColumns,
         .keepText = kItemColumns,
         .caption = "Položka účtu majitele",
         .captions = kStockItemCaptions,
         .miss = TMiss::Fails},
        // The closing mark of a stock item is the main database's own.
        {.table = "DOKLAD_POLOZKA_SK",
         .leaveOut = kItemColumns + ",UZAVERKA",
         .keepText = kItemColumns + ",UZAVERKA",
         .caption = "Položka skladového dokladu",
         .captions = kStockItemCaptions,
         .miss = TMiss::Fails},
        // Tables whose natural key is coarser than their records: without the main row the record is a new
        // one.
        // Rows found by the codes of what they belong to, which they therefore name by their main keys
        // already.
        {.table = "POHLEDAVKA",
         .leaveOut = "ID_POHLEDAVKA,PARTNER,DOKLAD,ID_PARTNER,ID_DOKLAD",
         .keepText = "ID_POHLEDAVKA",
         .caption = "Pohledávka",
         .captions = "Datum;ZALOZENI_ZAZNAMU|Název;POHLEDAVKA|Cena;CENA|Vyřízeno;VYRIZENO",
         .miss = TMiss::New},
        // The levels are the main database's own, recalculated from its items.
        {.table = "VARIANTA_SKLAD",
         .leaveOut = "ID_VARIANTA_SKLAD,VARIANTA,ID_VARIANTA,ID_SKLAD,STAV_CELKEM,DOSTUPNE",
         .keepText = "ID_VARIANTA_SKLAD,STAV_CELKEM,DOSTUPNE",
         .caption = "Skladové atributy",
         .captions = "Varianta;ID_VARIANTA|Sklad;SKLAD|Minimální zásoba;MIN_ZASOBA|Optimální "
                     "zásoba;OPT_ZASOBA",
         .miss = TMiss::New},
        {.table = "VARIANTA_CENIK",
         .leaveOut = "ID_VARIANTA_CENIK,VARIANTA,ID_VARIANTA,ID_SKLAD,ID_CENIK",
         .keepText = "ID_VARIANTA_CENIK",
         .caption = "Ceny",
         .captions = "Varianta;ID_VARIANTA|Ceník;CENIK|Sklad;SKLAD|Cena;CENA|Cena "
                     "materiálu;REZIE|Rabat;RABAT|Způsob ocenění;ZPUSOB_OCENENI|"
                     "Tolerance;TOLERANCE",
         .miss = TMiss::New},
        {.table = "VARIANTA_PARTNER",
         .leaveOut = "ID_VARIANTA_PARTNER,VARIANTA,PORADI,ID_VARIANTA,ID_PARTNER",
         .keepText = "ID_VARIANTA_PARTNER,PORADI",
         .caption = "Partnerovy atributy",
         .captions = "Varianta;ID_VARIANTA|Partner;PARTNER|Objenací kód;OBJEDNACI_KOD|"
                     "Pořadí;PORADI|Aktivní;AKTIVNI|Typ;TYP_KODU",
         .miss = TMiss::New},
        // The billing item of a changed examination or vaccination is written by its step.
        {.table = "KOPROLOGIE",
         .leaveOut = "ID_KOPROLOGIE,PACIENT,ID_PACIENT,ID_DOKLAD_POLOZKA",
         .keepText = "",
         .caption = "Vyšetření trusu",
         .captions = "Datum;DATUM|Výsledek;VYSLEDEK",
         .miss = TMiss::New},
        {.table = "SOUBOR",
         .leaveOut = "ID_SOUBOR,PACIENT,ID_PACIENT",
         .keepText = "ID_PACIENT",
         .caption = "Přiložené dokumenty",
         .captions = "Datum;DATUM|Popis;POPIS|DODATEK;Dodatek",
         .miss = TMiss::New},
        {.table = "VAKCINACE_ODCERVENI",
         .leaveOut = "PACIENT,ID_VAKCINACE_ODCERVENI,ID_PACIENT,ID_VARIANTA,ID_DOKLAD_POLOZKA",
         .keepText = "ID_VAKCINACE_ODCERVENI,PACIENT",
         .caption = "Vakcinace a odčervení",
         .captions = "Datum;DATUM|Vancína/Lék;VARIANTA_NAZEV|Množství;MNOZSTVI|Měrná "
                     "jednotka;MERNA_JEDNOTKA",
         .miss = TMiss::New},
        {.table = "LABVH",
         .leaveOut = "ID_LABVH,PACIENT,ID_PACIENT",
         .keepText = "ID",
         .caption = "Laboratorní žádanky",
         .captions = "Datum;Datum|Název;Nazev|Zkratka;Zkr",
         .miss = TMiss::New},
        {.table = "LABVD",
         .leaveOut = "ID_LABVD,PACIENT,NAZEV,DATUM,CAS",
         .keepText = "ID_LABVD,ID_LABVH",
         .caption = "Položky laboratorní žádanky",
         .captions = "Kód;Kod|Výsledek;Vysl",
         .miss = TMiss::New},
        {.table = "CESTA",
         .leaveOut = "ID_CESTA,VARIANTA",
         .keepText = "ID_CESTA",
         .caption = "Kniha jízd",
         .captions = "Datum;DATUM|Hodina odjezdu;HODINA_ODJEZDU|Hodina příjezdu;HODINA_PRIJEZDU|"
                     "Cíl;CIL|Účel;UCEL|Stav;STAV|Ujeto;UJETO",
         .miss = TMiss::New},
        {.table = "OBRAZOVA_DOKUMENTACE",
         .leaveOut = "PACIENT,SKUPINA,ID_OBRAZOVA_DOKUMENTACE,ID_PACIENT,TYP_ZAZNAMU",
         .keepText = "ID_OBRAZOVA_DOKUMENTACE,PACIENT,SKUPINA",
         .caption = "Obrazová dokumentace",
         .captions = "Název;NAZEV|Datum;DATUM|Typ souboru;TYP_SOUBORU|Založení;ZALOZENI_ZAZNAMU|"
                     "Popis;POPIS|Modifikace;POSLEDNI_MODIFIKACE",
         .miss = TMiss::New},
        {.table = "ZADANKA",
         .leaveOut = "PACIENT,ID_ZADANKA,ID_PACIENT,PRIPAD",
         .keepText = "ID_ZADANKA,PACIENT",
         .caption = "Žádanka",
         .captions =
             "Název;ZADANKA|Datum;DATUM|Čas;CAS|Případ;PRIPAD|Odesílatel;ODESILATEL|Vyřízeno;VYRIZENO",
         .miss = TMiss::New},
        {.table = "PRODEJKA",
         .leaveOut = "ID_PRODEJKA",
         .keepText = "ID_PRODEJKA",
         .caption = "Prodejka",
         .captions = "Prodejka;PRODEJKA|Forma úhrady;FORMA_UHRADY|Partner;PARTNER_NAZEV|"
                     "Vlastní zástupce;VLASTNI_ZASTUPCE|Založení záznamu;ZALOZENI_ZAZNAMU|"
                     "Ceník;CENIK|Sklad;SKLAD|Zaplaceno;ZAPLACENO|Cena;CENA",
         .miss = TMiss::New},
    };
    for (const TExistingRow& comparison : kComparisons)
        if (comparison.table == Table)
            return comparison;
    throw std::logic_error("no comparison for " + Table.toStdString());
}
