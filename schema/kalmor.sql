/*
 * Kalmor practice database: the tables, generators and functions that Kombrix
 * merges, completes and checks.
 *
 * The caller creates the database with default character set WIN1250 and then
 * runs this script (our data-access layer, or isql-fb with "input").
 *
 * Conventions every merge step relies on:
 *  - the key of table T is the integer column ID_T, issued by generator GEN_T
 *    (exceptions: UZIVATEL_NEW uses GEN_UZIVATEL, the five document item tables
 *    share GEN_DOKLAD_POLOZKA, SKUPINA_OBRAZOVE_DOKUMENTACE uses
 *    GEN_SKUPINA_OBR_DOK, tables without a key of their own have none),
 *  - ST marks a row created or changed on this computer since the last merge,
 *  - the eleven main tables carry ID, the source key of a row merged in the
 *    current run,
 *  - -1 in a reference means "none", so there are no foreign keys: the merge
 *    inserts child rows before it knows their parents and re-points them itself,
 *  - the *_NEW columns are not part of the database: the merge adds them to its
 *    working copy of each source ("alter table ... add ... integer"),
 *  - the key column comes first in every table (dialogs read the key of a row from
 *    the first column of "select *").
 *
 * Money is NUMERIC(15,2), quantities and stock levels NUMERIC(15,4), times of
 * day TIME (so that cast(CAS as char(13)) gives "hh:mm:ss.zzzz"), record
 * creation and change times TIMESTAMP, calendar days DATE.
 */

/* ------------------------------------------------------------------------
 * Functions used by the natural-key selects
 * ------------------------------------------------------------------------ */

SET TERM ^ ;

-- The first argument, or the second when the first is null. The arguments are
-- taken as they are: fixed-length texts keep their trailing blanks.
create function SNVL(A varchar(1024), B varchar(1024))
returns varchar(1024)
deterministic
as
begin
    if (A is null) then
        return B;
    return A;
end^

-- A date or timestamp as text by a pattern: %d day, %m month (two digits),
-- %Y four-digit year, %H, %M, %S hours, minutes, seconds (two digits), %% a
-- percent sign, every other character is copied. Null date gives null.
create function DATETOSTR(D timestamp, FMT varchar(100))
returns varchar(200)
deterministic
as
declare I integer = 1;
declare N integer;
declare C char(1);
declare R varchar(200) = '';
begin
    if (D is null or FMT is null) then
        return null;
    N = char_length(FMT);
    while (I <= N) do
    begin
        C = substring(FMT from I for 1);
        if (C = '%' and I < N) then
        begin
            I = I + 1;
            C = substring(FMT from I for 1);
            if (C = 'd') then R = R || lpad(extract(day from D), 2, '0');
            else if (C = 'm') then R = R || lpad(extract(month from D), 2, '0');
            else if (C = 'Y') then R = R || lpad(extract(year from D), 4, '0');
            else if (C = 'H') then R = R || lpad(extract(hour from D), 2, '0');
            else if (C = 'M') then R = R || lpad(extract(minute from D), 2, '0');
            else if (C = 'S') then R = R || lpad(trunc(extract(second from D)), 2, '0');
            else if (C = '%') then R = R || '%';
            else R = R || '%' || C;
        end
        else
            R = R || C;
        I = I + 1;
    end
    return R;
end^

SET TERM ; ^

/* ------------------------------------------------------------------------
 * Organisation structure, access rights and users (run order 1-10).
 * Merged in the first pass whatever groups are chosen, every later table
 * re-points its unit triple and user columns through these.
 * ------------------------------------------------------------------------ */

create table ZARIZENI (
    ID_ZARIZENI     integer not null primary key,
    NAZEV           varchar(100),
    ULICE           varchar(100),
    PSC             varchar(10),
    OBEC            varchar(100),
    ICO             varchar(12),
    DIC             varchar(16),
    TELEFON         varchar(30),
    FAX             varchar(30),
    EMAIL           varchar(100),
    PLATCEDPH       char(1),
    REGISTRACE      varchar(255),
    POZNAMKA        varchar(255),
    HASCHILDODD     char(1),
    UROVEN          smallint,
    HLAVICKA        varchar(255),
    HASCHILDPRAC    char(1),
    HASCHILDPRCV    char(1),
    ST              char(1)
);
create generator GEN_ZARIZENI;

create table ZARIZENI_BANKA (
    ID_ZARIZENI_BANKA    integer not null primary key,
    ID_ZARIZENI          integer,
    BANKA                varchar(10),
    ZARIZENI_BANKA       varchar(30),
    ZARIZENI_BANKA_NAZEV varchar(100),
    HLAVNI_UCET          char(1),
    ST                   char(1)
);
create generator GEN_ZARIZENI_BANKA;

create table ODDELENI (
    ID_ODDELENI     integer not null primary key,
    ID_ZARIZENI     integer,
    ID_CENIK        integer,
    ZKRATKA         varchar(10),
    NAZEV           varchar(100),
    ST              char(1)
);
create generator GEN_ODDELENI;

create table PRACOVISTE (
    ID_PRACOVISTE   integer not null primary key,
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ZKRATKA         varchar(10),
    NAZEV           varchar(100),
    CHOROBOPIS      varchar(20),
    ST              char(1)
);
create generator GEN_PRACOVISTE;

create table PRISTUPOVA_PRAVA (
    ID_PRISTUPOVA_PRAVA integer not null primary key,
    NAZEV               varchar(50),
    ADMINISTRATOR       char(1),
    DATABAZE            char(1),
    NASTAVENI           char(1),
    POZNAMKA            varchar(255),
    ST                  char(1)
);
create generator GEN_PRISTUPOVA_PRAVA;

-- ID_PRISTUPOVA_PRAVA is the right, ID_PRISTPRAV the module it grants.
create table PRISTUP (
    ID_PRISTUP          integer not null primary key,
    ID_PRISTUPOVA_PRAVA integer,
    ID_PRISTPRAV        integer,
    UROVEN              smallint,
    ST                  char(1)
);
create generator GEN_PRISTUP;

create table UZIVATEL_NEW (
    ID_UZIVATEL     integer not null primary key,
    UZIVATEL_NAZEV  varchar(100),
    PRIJMENI        varchar(50),
    JMENO           varchar(50),
    TITUL           varchar(20),
    APENDIX         varchar(20),
    ZKRATKA         varchar(10),
    RODNE_CISLO     varchar(11),
    KOD_CVK         varchar(10),
    AKTIVNI         char(1),
    HASH            varchar(64),
    POZNAMKA        varchar(255),
    ST              char(1)
);
create generator GEN_UZIVATEL;

-- ID_PRISTPRAV here points to PRISTUPOVA_PRAVA.
create table PRACUZIV (
    ID_PRACUZIV     integer not null primary key,
    ID_ZARIZENI     integer,
    ID_PRACOVISTE   integer,
    ID_UZIVATEL     integer,
    ID_PRISTPRAV    integer,
    UROVEN          smallint,
    OBJEDNAVAT      char(1),
    ST              char(1)
);
create generator GEN_PRACUZIV;

create table PRISTUP_ORG_JEDNOTKA (
    ID_PRISTUP_ORG_JEDNOTKA integer not null primary key,
    ID_PRISTUP              integer,
    ID_ZARIZENI             integer,
    ID_ODDELENI             integer,
    ID_PRACOVISTE           integer,
    ORG_JEDNOTKA_NAZEV      varchar(100),
    ST                      char(1)
);
create generator GEN_PRISTUP_ORG_JEDNOTKA;

/* ------------------------------------------------------------------------
 * Code lists (run order 3 and 11-21). Recognised by code or name.
 * ------------------------------------------------------------------------ */

create table CENIK (
    ID_CENIK        integer not null primary key,
    CENIK           varchar(20),
    NAZEV           varchar(100),
    ST              char(1)
);
create generator GEN_CENIK;

create table BANKA (
    ID_BANKA        integer not null primary key,
    BANKA           varchar(10),
    BANKA_NAZEV     varchar(100),
    ST              char(1)
);
create generator GEN_BANKA;

create table DIAGNOZA (
    ID_DIAGNOZA     integer not null primary key,
    DIAGNOZA        varchar(10),
    DIAGNOZA_NAZEV  varchar(255),
    SKUPINA         varchar(50),
    ST              char(1)
);
create generator GEN_DIAGNOZA;

-- The *_PLATI_PRO triple names the unit the phrase applies to.
create table FRAZE (
    ID_FRAZE                integer not null primary key,
    FRAZE                   varchar(255),
    ID_ZARIZENI             integer,
    ID_ODDELENI             integer,
    ID_PRACOVISTE           integer,
    ID_ZALOZIL              integer,
    ID_MODIFIKOVAL          integer,
    ID_ZARIZENI_PLATI_PRO   integer,
    ID_ODDELENI_PLATI_PRO   integer,
    ID_PRACOVISTE_PLATI_PRO integer,
    ST                      char(1)
);
create generator GEN_FRAZE;

-- No key: rows are copied whole.
create table HODNOCENI (
    HODNOCENI       varchar(50),
    ST              char(1)
);

create table MERNA_JEDNOTKA (
    ID_MERNA_JEDNOTKA    integer not null primary key,
    MERNA_JEDNOTKA       varchar(10),
    MERNA_JEDNOTKA_NAZEV varchar(50),
    ST                   char(1)
);
create generator GEN_MERNA_JEDNOTKA;

create table PSC (
    ID_PSC          integer not null primary key,
    PSC             varchar(10),
    PSC_NAZEV       varchar(100),
    ST              char(1)
);
create generator GEN_PSC;

-- A three-level tree: areas (SKUPINA null, ID_PREDEK -1), groups (IS_RECEPT
-- N) and recipes (IS_RECEPT A), each pointing to its parent row.
create table RECEPTAR (
    ID_RECEPTAR     integer not null primary key,
    OBLAST          varchar(100),
    SKUPINA         varchar(100),
    RECEPTAR        varchar(255),
    ID_PREDEK       integer,
    IS_RECEPT       char(1),
    ST              char(1)
);
create generator GEN_RECEPTAR;

create table SKLAD (
    ID_SKLAD        integer not null primary key,
    SKLAD           varchar(50),
    ST              char(1)
);
create generator GEN_SKLAD;

create table POHLAVI (
    ID_POHLAVI      integer not null primary key,
    POHLAVI         varchar(30),
    SAMEC           char(1),
    KASTRAT         char(1),
    ST              char(1)
);
create generator GEN_POHLAVI;

create table TEXT (
    ID_TEXT         integer not null primary key,
    ID_TYP_TEXTU    integer,
    TEXT            varchar(100),
    TEXT_MEMO       blob sub_type text,
    ST              char(1)
);
create generator GEN_TEXT;

create table TYP_USTAJENI (
    ID_TYP_USTAJENI    integer not null primary key,
    TYP_USTAJENI_NAZEV varchar(100),
    ST                 char(1)
);
create generator GEN_TYP_USTAJENI;

/* ------------------------------------------------------------------------
 * Partners and patients with their examinations (run order 22-34, 40).
 * Recognised by the partner code PARTNER and the patient code PACIENT.
 * ------------------------------------------------------------------------ */

create table PARTNER (
    ID_PARTNER      integer not null primary key,
    PARTNER         varchar(20),
    PARTNER_NAZEV   varchar(100),
    PRIJMENI        varchar(50),
    JMENO           varchar(50),
    TITUL           varchar(20),
    APENDIX         varchar(20),
    IDENTIFIKATOR   varchar(20),
    DIC             varchar(16),
    ULICE           varchar(100),
    PSC             varchar(10),
    OBEC            varchar(100),
    CHOVNA_STANICE  varchar(100),
    SALDO           numeric(15,2),
    UCET_STATUS     varchar(10),
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer,
    ST              char(1),
    ID              integer
);
create generator GEN_PARTNER;
create index PARTNER_PARTNER on PARTNER (PARTNER);

create table PARTNER_KONTAKT (
    ID_PARTNER_KONTAKT integer not null primary key,
    ID_PARTNER         integer,
    PARTNER_KONTAKT    varchar(100),
    POZNAMKA           varchar(255),
    ST                 char(1)
);
create generator GEN_PARTNER_KONTAKT;

create table PARTNER_BANKA (
    ID_PARTNER_BANKA integer not null primary key,
    ID_PARTNER       integer,
    PARTNER_BANKA    varchar(30),
    BANKA            varchar(10),
    ST               char(1)
);
create generator GEN_PARTNER_BANKA;

-- An advance received from a partner on document ID_DOKLAD, ZNAMENKO is the
-- sign (1 or -1).
create table PARTNER_ZALOHA (
    ID_PARTNER_ZALOHA integer not null primary key,
    ID_PARTNER        integer,
    ID_DOKLAD         integer,
    CASTKA            numeric(15,2),
    ZNAMENKO          smallint,
    DATUM             date,
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1)
);
create generator GEN_PARTNER_ZALOHA;

create table FARMA (
    ID_FARMA        integer not null primary key,
    ID_PARTNER      integer,
    FARMA           varchar(20),
    FARMA_NAZEV     varchar(100),
    ST              char(1)
);
create generator GEN_FARMA;

create table KATASTR (
    ID_KATASTR      integer not null primary key,
    KATASTR         varchar(20),
    KATASTR_NAZEV   varchar(100),
    ST              char(1)
);
create generator GEN_KATASTR;

-- Species (ID_PREDEK -1) and their categories (ID_PREDEK and PREDEK name the
-- species).
create table KATEGORIE_PACIENTA (
    ID_KATEGORIE_PACIENTA integer not null primary key,
    KATEGORIE_PACIENTA    varchar(50),
    ID_PREDEK             integer,
    PREDEK                varchar(50),
    ST                    char(1)
);
create generator GEN_KATEGORIE_PACIENTA;

-- ID_DRUH is the species root in KATEGORIE_PACIENTA, ID_TABLE_STATUS the
-- open case of the patient in PRIPAD.
create table PACIENT (
    ID_PACIENT          integer not null primary key,
    PACIENT             varchar(20),
    ID_PARTNER          integer,
    PACIENT_NAZEV       varchar(100),
    DRUH                varchar(50),
    ID_DRUH             integer,
    RASA                varchar(50),
    POHLAVI             varchar(30),
    BARVA               varchar(50),
    FARMA               varchar(20),
    KATASTR             varchar(20),
    MISTO               varchar(100),
    DATUM_NAROZENI      date,
    ROK_NAROZENI        smallint,
    HMOTNOST            numeric(15,4),
    DULEZITE            varchar(255),
    PRISTI_NAVSTEVA     date,
    LYSSETKA            varchar(20),
    KOD_RID             varchar(20),
    DATUM_REGISTRACE    date,
    ID_TABLE_STATUS     integer,
    ID_ZALOZIL          integer,
    ID_MODIFIKOVAL      integer,
    ZALOZENI_ZAZNAMU    timestamp,
    POSLEDNI_MODIFIKACE timestamp,
    ID_ZARIZENI         integer,
    ID_ODDELENI         integer,
    ID_PRACOVISTE       integer,
    ST                  char(1),
    ID                  integer
);
create generator GEN_PACIENT;
create index PACIENT_PACIENT on PACIENT (PACIENT);

create table VYSETRENI_NA_VZTEKLINU (
    ID_VYSETRENI_NA_VZTEKLINU integer not null primary key,
    ID_PACIENT                integer,
    VYSLEDEK                  varchar(255),
    ZALOZENI_ZAZNAMU          timestamp,
    ID_ZARIZENI               integer,
    ID_ODDELENI               integer,
    ID_PRACOVISTE             integer,
    ST                        char(1)
);
create generator GEN_VYSETRENI_NA_VZTEKLINU;

create table VYSETRENI_NOVOTVARU_MZ (
    ID_VYSETRENI_NOVOTVARU_MZ integer not null primary key,
    ID_PACIENT                integer,
    ID_PARTNER                integer,
    PARTNER                   varchar(20),
    VYSLEDEK                  varchar(255),
    ZALOZENI_ZAZNAMU          timestamp,
    ID_ZARIZENI               integer,
    ID_ODDELENI               integer,
    ID_PRACOVISTE             integer,
    ST                        char(1)
);
create generator GEN_VYSETRENI_NOVOTVARU_MZ;

create table VYSETRENI_HISTOLOGIE (
    ID_VYSETRENI_HISTOLOGIE integer not null primary key,
    ID_PACIENT              integer,
    ID_PARTNER              integer,
    PARTNER                 varchar(20),
    VYSLEDEK                varchar(255),
    ZALOZENI_ZAZNAMU        timestamp,
    ID_ZARIZENI             integer,
    ID_ODDELENI             integer,
    ID_PRACOVISTE           integer,
    ST                      char(1)
);
create generator GEN_VYSETRENI_HISTOLOGIE;

create table REVERS (
    ID_REVERS        integer not null primary key,
    ID_PACIENT       integer,
    TEXT             blob sub_type text,
    ZALOZENI_ZAZNAMU timestamp,
    ID_ZARIZENI      integer,
    ID_ODDELENI      integer,
    ID_PRACOVISTE    integer,
    ST               char(1)
);
create generator GEN_REVERS;

create table MEZINARODNI_OSVEDCENI (
    ID_MEZINARODNI_OSVEDCENI integer not null primary key,
    ID_PACIENT               integer,
    CISLO                    varchar(30),
    ZALOZENI_ZAZNAMU         timestamp,
    ID_ZARIZENI              integer,
    ID_ODDELENI              integer,
    ID_PRACOVISTE            integer,
    ST                       char(1)
);
create generator GEN_MEZINARODNI_OSVEDCENI;

create table PREMISTENI_ZVIRETE (
    ID_PREMISTENI_ZVIRETE integer not null primary key,
    ID_PARTNER            integer,
    PORADOVE_CISLO        integer,
    DATUM                 date,
    ID_ZARIZENI           integer,
    ID_ODDELENI           integer,
    ID_PRACOVISTE         integer,
    ST                    char(1)
);
create generator GEN_PREMISTENI_ZVIRETE;

create table PREMISTENI_ZVIRETE_VYS (
    ID_PREMISTENI_ZVIRETE_VYS integer not null primary key,
    ID_PREMISTENI_ZVIRETE     integer,
    VYSETRENI                 varchar(100),
    DATUM                     date,
    ID_ZARIZENI               integer,
    ID_ODDELENI               integer,
    ID_PRACOVISTE             integer,
    ST                        char(1)
);
create generator GEN_PREMISTENI_ZVIRETE_VYS;

create table PREMISTENI_ZVIRETE_ZVI (
    ID_PREMISTENI_ZVIRETE_ZVI integer not null primary key,
    ID_PREMISTENI_ZVIRETE     integer,
    IDENTIFIKACNI_CISLO       varchar(30),
    ID_ZARIZENI               integer,
    ID_ODDELENI               integer,
    ID_PRACOVISTE             integer,
    ST                        char(1)
);
create generator GEN_PREMISTENI_ZVIRETE_ZVI;

/* ------------------------------------------------------------------------
 * Stock cards, procedure templates and cases (run order 35-38).
 * ------------------------------------------------------------------------ */

-- Units as codes and as keys (-1 when the code is unknown), PREVOD_JEDNOTEK
-- converts the stock unit to the issue unit.
create table VARIANTA (
    ID_VARIANTA          integer not null primary key,
    VARIANTA             varchar(30),
    VARIANTA_NAZEV       varchar(100),
    TYP                  varchar(50),
    MERNA_JEDNOTKA_SK    varchar(10),
    MERNA_JEDNOTKA_VY    varchar(10),
    ID_MERNA_JEDNOTKA_SK integer,
    ID_MERNA_JEDNOTKA_VY integer,
    PREVOD_JEDNOTEK      numeric(15,4),
    DPH_PRODEJ           numeric(15,2),
    DODATEK              varchar(255),
    VYROBCE              varchar(100),
    ID_ZARIZENI          integer,
    ID_ODDELENI          integer,
    ID_PRACOVISTE        integer,
    ST                   char(1),
    ID                   integer
);
create generator GEN_VARIANTA;
create index VARIANTA_VARIANTA on VARIANTA (VARIANTA);

create table SABLONA_VYKONU (
    ID_SABLONA_VYKONU    integer not null primary key,
    SABLONA_VYKONU_NAZEV varchar(100),
    ID_ZARIZENI          integer,
    ID_ODDELENI          integer,
    ID_PRACOVISTE        integer,
    ST                   char(1)
);
create generator GEN_SABLONA_VYKONU;

create table SABLONA_VYKONU_POLOZKA (
    ID_SABLONA_VYKONU_POLOZKA integer not null primary key,
    ID_SABLONA_VYKONU         integer,
    SABLONA_VYKONU_NAZEV      varchar(100),
    VARIANTA                  varchar(30),
    ID_VARIANTA               integer,
    MERNA_JEDNOTKA            varchar(10),
    ID_MERNA_JEDNOTKA         integer,
    MNOZSTVI                  numeric(15,4),
    ST                        char(1)
);
create generator GEN_SABLONA_VYKONU_POLOZKA;

-- AKTIVNI: A active, N inactive, O the open case of unassigned visits.
-- The merge inserts open cases without a key, the trigger below issues it.
create table PRIPAD (
    ID_PRIPAD           integer not null primary key,
    ID_PACIENT          integer,
    PRIPAD              varchar(100),
    AKTIVNI             char(1),
    HOSPITALIZACE       char(1),
    DATUM_OTEVRENI      date,
    DATUM_UZAVRENI      date,
    DIAGNOZA            varchar(10),
    DIAGNOZA_NAZEV      varchar(255),
    POZNAMKA            varchar(255),
    ID_ZALOZIL          integer not null,
    ID_MODIFIKOVAL      integer,
    ZALOZENI_ZAZNAMU    timestamp,
    POSLEDNI_MODIFIKACE timestamp,
    ID_ZARIZENI         integer,
    ID_ODDELENI         integer,
    ID_PRACOVISTE       integer,
    ST                  char(1),
    ID                  integer
);
create generator GEN_PRIPAD;
create index PRIPAD_PACIENT on PRIPAD (ID_PACIENT);

SET TERM ^ ;
create trigger PRIPAD_BI for PRIPAD
active before insert position 0
as
begin
    if (new.ID_PRIPAD is null) then
        new.ID_PRIPAD = gen_id(GEN_PRIPAD, 1);
end^
SET TERM ; ^

/* ------------------------------------------------------------------------
 * Documents and their items (run order 39 and 42). DOKLAD and the five item
 * tables are merged in every pass, in batches of keys.
 * ------------------------------------------------------------------------ */

-- TYP_DOKLADU is the series, DOKLAD the number, ID_DRUH_DOKLADU the kind
-- (220 invoice, 610 cash, 710 bank statement, 1010/1020/1040 stock, 1110
-- owner account), a stock closing is kind 1040 with ID_SKLAD_CIL 666.
create table DOKLAD (
    ID_DOKLAD       integer not null primary key,
    TYP_DOKLADU     varchar(10),
    DOKLAD          varchar(20),
    DATUM_DOKLADU   date,
    ID_DRUH_DOKLADU integer,
    ID_PARTNER      integer,
    PARTNER         varchar(20),
    PARTNER_NAZEV   varchar(100),
    ULICE           varchar(100),
    PSC             varchar(10),
    OBEC            varchar(100),
    ID_SKLAD        integer,
    SKLAD           varchar(50),
    ID_CENIK        integer,
    CENIK           varchar(20),
    ID_PREDEK       integer,
    DOKLAD_PUVODNI  varchar(20),
    ID_SKLAD_CIL    integer,
    DODATEK         varchar(255),
    CENA            numeric(15,2),
    ZAPLACENO       numeric(15,2),
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer,
    ST              char(1),
    ID              integer
);
create generator GEN_DOKLAD;
create index DOKLAD_DOKLAD on DOKLAD (DOKLAD);
create index DOKLAD_DATUM on DOKLAD (DATUM_DOKLADU);

/* The five item tables share one generator. ZALOZENI_ZAZNAMU is the day an
 * item was made and CAS its time, both are part of its natural key. The item
 * tables hold no DOKLAD, TYP_DOKLADU or DATUM_DOKLADU column: their merge
 * selects bring those of the parent document. */
create generator GEN_DOKLAD_POLOZKA;

create table DOKLAD_POLOZKA_BV (
    ID_DOKLAD_POLOZKA integer not null primary key,
    ID_DOKLAD         integer,
    ID_DOKLAD_PREDEK  integer,
    VARIANTA          varchar(30),
    VARIANTA_NAZEV    varchar(100),
    ID_VARIANTA       integer,
    MERNA_JEDNOTKA    varchar(10),
    ID_MERNA_JEDNOTKA integer,
    ID_DENNI_ZAZNAM   integer,
    TEXT              varchar(255),
    MNOZSTVI          numeric(15,4),
    CENA_MJ           numeric(15,2),
    PAROVACI_SYMBOL   varchar(20),
    VARIABILNI_SYMBOL varchar(20),
    KONSTANTNI_SYMBOL varchar(10),
    SPECIFICKY_SYMBOL varchar(20),
    ZALOZENI_ZAZNAMU  date,
    CAS               time,
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1),
    ID                integer
);
create index DOKLAD_POLOZKA_BV_DOKLAD on DOKLAD_POLOZKA_BV (ID_DOKLAD);

create table DOKLAD_POLOZKA_FA (
    ID_DOKLAD_POLOZKA integer not null primary key,
    ID_DOKLAD         integer,
    ID_DOKLAD_PREDEK  integer,
    VARIANTA          varchar(30),
    VARIANTA_NAZEV    varchar(100),
    ID_VARIANTA       integer,
    MERNA_JEDNOTKA    varchar(10),
    ID_MERNA_JEDNOTKA integer,
    ID_DENNI_ZAZNAM   integer,
    TEXT              varchar(255),
    MNOZSTVI          numeric(15,4),
    CENA_MJ           numeric(15,2),
    VYROBNI_CISLO     varchar(30),
    PAROVACI_SYMBOL   varchar(20),
    ZALOZENI_ZAZNAMU  date,
    CAS               time,
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1),
    ID                integer
);
create index DOKLAD_POLOZKA_FA_DOKLAD on DOKLAD_POLOZKA_FA (ID_DOKLAD);

create table DOKLAD_POLOZKA_PD (
    ID_DOKLAD_POLOZKA integer not null primary key,
    ID_DOKLAD         integer,
    ID_DOKLAD_PREDEK  integer,
    VARIANTA          varchar(30),
    VARIANTA_NAZEV    varchar(100),
    ID_VARIANTA       integer,
    MERNA_JEDNOTKA    varchar(10),
    ID_MERNA_JEDNOTKA integer,
    ID_DENNI_ZAZNAM   integer,
    MNOZSTVI          numeric(15,4),
    CENA_MJ           numeric(15,2),
    VYROBNI_CISLO     varchar(30),
    ZALOZENI_ZAZNAMU  date,
    CAS               time,
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1),
    ID                integer
);
create index DOKLAD_POLOZKA_PD_DOKLAD on DOKLAD_POLOZKA_PD (ID_DOKLAD);

create table DOKLAD_POLOZKA_UM (
    ID_DOKLAD_POLOZKA integer not null primary key,
    ID_DOKLAD         integer,
    ID_DOKLAD_PREDEK  integer,
    VARIANTA          varchar(30),
    VARIANTA_NAZEV    varchar(100),
    ID_VARIANTA       integer,
    MERNA_JEDNOTKA    varchar(10),
    ID_MERNA_JEDNOTKA integer,
    ID_DENNI_ZAZNAM   integer,
    MNOZSTVI          numeric(15,4),
    CENA_MJ           numeric(15,2),
    VYROBNI_CISLO     varchar(30),
    ZALOZENI_ZAZNAMU  date,
    CAS               time,
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1),
    ID                integer
);
create index DOKLAD_POLOZKA_UM_DOKLAD on DOKLAD_POLOZKA_UM (ID_DOKLAD);

-- Stock movements: MNOZSTVI times ZNAMENKO (1 or -1), TYP_POHYBU R marks a
-- reservation, UZAVERKA U an item closed by a stock closing.
create table DOKLAD_POLOZKA_SK (
    ID_DOKLAD_POLOZKA integer not null primary key,
    ID_DOKLAD         integer,
    ID_DOKLAD_PREDEK  integer,
    VARIANTA          varchar(30),
    VARIANTA_NAZEV    varchar(100),
    ID_VARIANTA       integer,
    MERNA_JEDNOTKA    varchar(10),
    ID_MERNA_JEDNOTKA integer,
    ID_DENNI_ZAZNAM   integer,
    ID_SKLAD          integer,
    MNOZSTVI          numeric(15,4),
    ZNAMENKO          smallint,
    TYP_POHYBU        char(1),
    UZAVERKA          char(1),
    CENA_MJ           numeric(15,2),
    VYROBNI_CISLO     varchar(30),
    ZALOZENI_ZAZNAMU  date,
    CAS               time,
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1),
    ID                integer
);
create index DOKLAD_POLOZKA_SK_DOKLAD on DOKLAD_POLOZKA_SK (ID_DOKLAD);
create index DOKLAD_POLOZKA_SK_KARTA on DOKLAD_POLOZKA_SK (ID_VARIANTA, ID_SKLAD);

/* ------------------------------------------------------------------------
 * Daily records and their sub-records (run order 41, 43-49).
 * ------------------------------------------------------------------------ */

-- ID_DOKLAD -1: not billed. DEKURS is the text of the record. ID_ZADANKA
-- points to the request the record belongs to.
create table DENNI_ZAZNAM (
    ID_DENNI_ZAZNAM integer not null primary key,
    ID_PACIENT      integer,
    DATUM           date,
    CAS             time,
    ID_DOKLAD       integer,
    ID_PRIPAD       integer,
    PRIPAD          varchar(100),
    DEKURS          blob sub_type text,
    DIAGNOZA        varchar(10),
    DIAGNOZA_NAZEV  varchar(255),
    DIAGNOZA_POPIS  varchar(255),
    HODNOCENI       varchar(50),
    ID_ZADANKA      integer,
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer,
    ST              char(1),
    ID              integer
);
create generator GEN_DENNI_ZAZNAM;
create index DENNI_ZAZNAM_PACIENT on DENNI_ZAZNAM (ID_PACIENT);
create index DENNI_ZAZNAM_ID on DENNI_ZAZNAM (ID);

-- Vital signs measured at a time of the visit.
create table DENNI_ZAZNAM_HODNOTA (
    ID_DENNI_ZAZNAM_HODNOTA integer not null primary key,
    ID_DENNI_ZAZNAM         integer,
    CAS                     time,
    TEPLOTA                 numeric(15,2),
    PULS                    integer,
    DECH                    integer,
    ID_ZARIZENI             integer,
    ID_ODDELENI             integer,
    ID_PRACOVISTE           integer,
    ST                      char(1)
);
create generator GEN_DENNI_ZAZNAM_HODNOTA;

create table DENNI_ZAZNAM_RECEPT (
    ID_DENNI_ZAZNAM_RECEPT integer not null primary key,
    ID_DENNI_ZAZNAM        integer,
    PORADOVE_CISLO         integer,
    RECEPT                 varchar(255),
    ID_ZARIZENI            integer,
    ID_ODDELENI            integer,
    ID_PRACOVISTE          integer,
    ST                     char(1)
);
create generator GEN_DENNI_ZAZNAM_RECEPT;

-- The four extensions: one row per daily record, keyed by it.
create table DENNI_ZAZNAM_OFTALMO (
    ID_DENNI_ZAZNAM integer not null primary key,
    ID_PACIENT      integer,
    NALEZ           varchar(255),
    ST              char(1)
);

create table DENNI_ZAZNAM_ORTOPED (
    ID_DENNI_ZAZNAM integer not null primary key,
    ID_PACIENT      integer,
    NALEZ           varchar(255),
    ST              char(1)
);

create table DENNI_ZAZNAM_STOMATO (
    ID_DENNI_ZAZNAM integer not null primary key,
    ID_PACIENT      integer,
    NALEZ           varchar(255),
    ST              char(1)
);

create table DENNI_ZAZNAM_MEKKE_TKANE (
    ID_DENNI_ZAZNAM integer not null primary key,
    ID_PACIENT      integer,
    NALEZ           varchar(255),
    ST              char(1)
);

-- Tooth findings of a stomatology record.
create table DZS_ZUB (
    ID_DENNI_ZAZNAM integer not null,
    ID_ZUB          integer not null,
    HODNOTA         varchar(20),
    HODNOTA1        varchar(20),
    ST              char(1),
    primary key (ID_DENNI_ZAZNAM, ID_ZUB)
);

/* ------------------------------------------------------------------------
 * Patient extensions, receivables, prices and stock attributes (50-56).
 * ------------------------------------------------------------------------ */

-- ID_DOKLAD_POLOZKA: the owner account item that billed it, -1 none.
create table KOPROLOGIE (
    ID_KOPROLOGIE     integer not null primary key,
    ID_PACIENT        integer,
    ZALOZENI_ZAZNAMU  timestamp,
    DATUM             date,
    VYSLEDEK          varchar(255),
    ID_DOKLAD_POLOZKA integer,
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1)
);
create generator GEN_KOPROLOGIE;

-- GRAPHIC and SOUBOR hold the contents of the attached file.
create table SOUBOR (
    ID_SOUBOR       integer not null primary key,
    ID_PACIENT      integer,
    POPIS           varchar(255),
    DATUM           date,
    GRAPHIC         blob sub_type binary,
    SOUBOR          blob sub_type binary,
    DODATEK         varchar(255),
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer,
    ST              char(1)
);
create generator GEN_SOUBOR;

create table VAKCINACE_ODCERVENI (
    ID_VAKCINACE_ODCERVENI integer not null primary key,
    ID_PACIENT             integer,
    VARIANTA               varchar(30),
    VARIANTA_NAZEV         varchar(100),
    ID_VARIANTA            integer,
    DATUM                  date,
    MNOZSTVI               numeric(15,4),
    MERNA_JEDNOTKA         varchar(10),
    ID_DOKLAD_POLOZKA      integer,
    ID_ZARIZENI            integer,
    ID_ODDELENI            integer,
    ID_PRACOVISTE          integer,
    ST                     char(1)
);
create generator GEN_VAKCINACE_ODCERVENI;

-- Stock level of a card in a store: STAV_CELKEM total, DOSTUPNE available.
create table VARIANTA_SKLAD (
    ID_VARIANTA_SKLAD integer not null primary key,
    ID_VARIANTA       integer,
    ID_SKLAD          integer,
    SKLAD             varchar(50),
    MIN_ZASOBA        numeric(15,4),
    OPT_ZASOBA        numeric(15,4),
    STAV_CELKEM       numeric(15,4),
    DOSTUPNE          numeric(15,4),
    ST                char(1)
);
create generator GEN_VARIANTA_SKLAD;
create index VARIANTA_SKLAD_KARTA on VARIANTA_SKLAD (ID_VARIANTA, ID_SKLAD);

create table VARIANTA_CENIK (
    ID_VARIANTA_CENIK integer not null primary key,
    ID_VARIANTA       integer,
    ID_SKLAD          integer,
    SKLAD             varchar(50),
    ID_CENIK          integer,
    CENIK             varchar(20),
    CENA              numeric(15,2),
    REZIE             numeric(15,2),
    RABAT             numeric(15,2),
    ZPUSOB_OCENENI    char(1),
    TOLERANCE         numeric(15,2),
    ST                char(1)
);
create generator GEN_VARIANTA_CENIK;

create table VARIANTA_PARTNER (
    ID_VARIANTA_PARTNER integer not null primary key,
    ID_VARIANTA         integer,
    ID_PARTNER          integer,
    PARTNER             varchar(20),
    OBJEDNACI_KOD       varchar(30),
    PORADI              integer,
    AKTIVNI             char(1),
    TYP_KODU            varchar(10),
    ST                  char(1)
);
create generator GEN_VARIANTA_PARTNER;

create table POHLEDAVKA (
    ID_POHLEDAVKA    integer not null primary key,
    ID_PARTNER       integer,
    ID_DOKLAD        integer,
    POHLEDAVKA       varchar(100),
    ZALOZENI_ZAZNAMU timestamp,
    CENA             numeric(15,2),
    VYRIZENO         char(1),
    ID_ZARIZENI      integer,
    ID_ODDELENI      integer,
    ID_PRACOVISTE    integer,
    ST               char(1)
);
create generator GEN_POHLEDAVKA;

/* ------------------------------------------------------------------------
 * Laboratory results, logbook, imaging, requests and sales receipts (57-62).
 * ------------------------------------------------------------------------ */

create table LABVH (
    ID_LABVH        integer not null primary key,
    ID_PACIENT      integer,
    NAZEV           varchar(100),
    ZKR             varchar(20),
    DATUM           date,
    CAS             time,
    ST              char(1)
);
create generator GEN_LABVH;

-- The merge select of the lines brings the header NAZEV, DATUM and CAS, so
-- a line has no columns of those names.
create table LABVD (
    ID_LABVD        integer not null primary key,
    ID_LABVH        integer,
    KOD             varchar(10),
    VYSL            varchar(50),
    ST              char(1)
);
create generator GEN_LABVD;

-- A trip of the vehicle whose stock card is ID_VARIANTA (-1 none), billed on
-- owner account item ID_DOKLAD_POLOZKA (-1 none).
create table CESTA (
    ID_CESTA          integer not null primary key,
    DATUM             date,
    HODINA_ODJEZDU    time,
    HODINA_PRIJEZDU   time,
    ID_VARIANTA       integer,
    ID_DOKLAD_POLOZKA integer,
    CIL               varchar(100),
    UCEL              varchar(100),
    STAV              numeric(15,2),
    UJETO             numeric(15,2),
    ID_ZARIZENI       integer,
    ID_ODDELENI       integer,
    ID_PRACOVISTE     integer,
    ST                char(1)
);
create generator GEN_CESTA;

create table SKUPINA_OBRAZOVE_DOKUMENTACE (
    ID_SKUPINA      integer not null primary key,
    NAZEV           varchar(100),
    TYP             integer,
    ST              char(1)
);
create generator GEN_SKUPINA_OBR_DOK;

-- TYP_ZAZNAMU is the TYP of the group of the row.
create table OBRAZOVA_DOKUMENTACE (
    ID_OBRAZOVA_DOKUMENTACE integer not null primary key,
    ID_PACIENT              integer,
    ID_SKUPINA              integer,
    TYP_ZAZNAMU             integer,
    NAZEV                   varchar(100),
    TYP_SOUBORU             varchar(10),
    DATUM                   date,
    POPIS                   varchar(255),
    ID_ZALOZIL              integer,
    ID_MODIFIKOVAL          integer,
    ZALOZENI_ZAZNAMU        timestamp,
    POSLEDNI_MODIFIKACE     timestamp,
    ID_ZARIZENI             integer,
    ID_ODDELENI             integer,
    ID_PRACOVISTE           integer,
    ST                      char(1)
);
create generator GEN_OBRAZOVA_DOKUMENTACE;

-- *_PRO: the ordering unit, *_PROVEDL: the performing unit.
create table ZADANKA (
    ID_ZADANKA              integer not null primary key,
    ID_PACIENT              integer,
    ZADANKA                 varchar(100),
    ID_PRIPAD               integer,
    PRIPAD                  varchar(100),
    ID_DENNI_ZAZNAM         integer,
    DATUM                   date,
    CAS                     time,
    ODESILATEL              varchar(100),
    VYRIZENO                char(1),
    ID_ZALOZIL              integer,
    ID_MODIFIKOVAL          integer,
    ID_ZARIZENI_PRO         integer,
    ID_ODDELENI_PRO         integer,
    ID_PRACOVISTE_PRO       integer,
    ID_ORG_JEDNOTKA_PRO     integer,
    ID_ZARIZENI_PROVEDL     integer,
    ID_ODDELENI_PROVEDL     integer,
    ID_PRACOVISTE_PROVEDL   integer,
    ID_ORG_JEDNOTKA_PROVEDL integer,
    ID_ZARIZENI             integer,
    ID_ODDELENI             integer,
    ID_PRACOVISTE           integer,
    ST                      char(1)
);
create generator GEN_ZADANKA;

-- ID_VLASTNI_ZASTUPCE is a user: the representative of the practice.
create table PRODEJKA (
    ID_PRODEJKA         integer not null primary key,
    PRODEJKA            varchar(20),
    ZALOZENI_ZAZNAMU    timestamp,
    VLASTNI_ZASTUPCE    varchar(100),
    ID_VLASTNI_ZASTUPCE integer,
    FORMA_UHRADY        varchar(20),
    ZAPLACENO           numeric(15,2),
    CENA                numeric(15,2),
    ID_PARTNER          integer,
    PARTNER             varchar(20),
    PARTNER_NAZEV       varchar(100),
    ULICE               varchar(100),
    PSC                 varchar(10),
    OBEC                varchar(100),
    ID_SKLAD            integer,
    SKLAD               varchar(50),
    ID_CENIK            integer,
    CENIK               varchar(20),
    ID_ZALOZIL          integer,
    ID_MODIFIKOVAL      integer,
    ID_ZARIZENI         integer,
    ID_ODDELENI         integer,
    ID_PRACOVISTE       integer,
    ST                  char(1)
);
create generator GEN_PRODEJKA;

/* ------------------------------------------------------------------------
 * Small code lists and reports (run order 63-74).
 * ------------------------------------------------------------------------ */

create table ORD_CINNOST (
    ID_ORD_CINNOST    integer not null primary key,
    ORD_CINNOST_NAZEV varchar(100),
    ST                char(1)
);
create generator GEN_ORD_CINNOST;

-- VZDALENOST in whole kilometres: its key text is cast to varchar(5).
create table CIL_CESTY (
    ID_CIL_CESTY    integer not null primary key,
    CIL_CESTY       varchar(100),
    VZDALENOST      integer,
    ST              char(1)
);
create generator GEN_CIL_CESTY;

create table DODATEK (
    ID_DODATEK      integer not null primary key,
    DODATEK         varchar(255),
    TABLE_NAME      varchar(31),
    ST              char(1)
);
create generator GEN_DODATEK;

create table FORMA_UHRADY (
    ID_FORMA_UHRADY    integer not null primary key,
    FORMA_UHRADY       varchar(20),
    FORMA_UHRADY_NAZEV varchar(100),
    ST                 char(1)
);
create generator GEN_FORMA_UHRADY;

create table LABHODN (
    ID_LABHODN      integer not null primary key,
    ZKRATKA         varchar(20),
    HODNOCENI       varchar(100),
    ST              char(1)
);
create generator GEN_LABHODN;

-- Identified by the three ids together, no generator.
create table LAB_VAZBY (
    ID_TYP_ZADANKY     integer not null,
    ID_POLOZKA_ZADANKY integer not null,
    ID_TYP_VZORKU      integer not null,
    ID_VARIANTA        integer,
    PARAMETR           varchar(50),
    ID_METODA          integer,
    ST                 char(1),
    primary key (ID_TYP_ZADANKY, ID_POLOZKA_ZADANKY, ID_TYP_VZORKU)
);

create table RTG_PROJEKCE (
    ID_RTG_PROJEKCE integer not null primary key,
    PROJEKCE        varchar(100),
    ST              char(1)
);
create generator GEN_RTG_PROJEKCE;

create table RTG_OBLAST (
    ID_RTG_OBLAST   integer not null primary key,
    OBLAST          varchar(100),
    ST              char(1)
);
create generator GEN_RTG_OBLAST;

create table VYROBCE (
    ID_VYROBCE      integer not null primary key,
    VYROBCE         varchar(100),
    ST              char(1)
);
create generator GEN_VYROBCE;

-- No key: new rows take all their values from the source.
create table UMISTENI (
    UMISTENI        varchar(100),
    ST              char(1)
);

-- BARVA_POZADI and BARVA_PISMA are colour values, TUCNE and KURZIVA A or N.
create table OZNACENI_ZAZNAMU (
    ID_OZNACENI_ZAZNAMU    integer not null primary key,
    OZNACENI_ZAZNAMU_NAZEV varchar(100),
    BARVA_POZADI           integer,
    BARVA_PISMA            integer,
    TUCNE                  char(1),
    KURZIVA                char(1),
    ST                     char(1)
);
create generator GEN_OZNACENI_ZAZNAMU;

-- TEXT is the body of the report.
create table ZPRAVA (
    ID_ZPRAVA       integer not null primary key,
    ID_PACIENT      integer,
    DATUM           date,
    HLAVICKA        varchar(255),
    TEXT            blob sub_type text,
    ST              char(1)
);
create generator GEN_ZPRAVA;

/* ------------------------------------------------------------------------
 * Local tables: each computer keeps its own rows, completion puts them back
 * into every copy of the merged database. Not merged, so they carry no ST.
 * Their unit and user columns are re-pointed when a source rows are copied.
 * ------------------------------------------------------------------------ */

-- Number series.
create table RADA (
    ID_RADA         integer not null primary key,
    RADA            varchar(10),
    NAZEV           varchar(100),
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer
);
create generator GEN_RADA;

create table RADA_POLOZKA (
    ID_RADA_POLOZKA integer not null primary key,
    ID_RADA         integer,
    ROK             smallint,
    PREDPONA        varchar(10)
);
create generator GEN_RADA_POLOZKA;

create table RADA_PORADOVE_CISLO (
    ID_RADA_PORADOVE_CISLO integer not null primary key,
    ID_RADA_POLOZKA        integer,
    PORADOVE_CISLO         integer
);
create generator GEN_RADA_PORADOVE_CISLO;

-- Waiting queue.
create table FRONTA (
    ID_FRONTA       integer not null primary key,
    ID_PACIENT      integer,
    DATUM           timestamp,
    POZNAMKA        varchar(255),
    ID_ZALOZIL      integer,
    ID_MODIFIKOVAL  integer,
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer
);
create generator GEN_FRONTA;

-- Appointments.
create table OBJ_PACIENTA (
    ID_OBJ_PACIENTA integer not null primary key,
    ID_PACIENT      integer,
    DATUM           date,
    CAS             time,
    POZNAMKA        varchar(255),
    ID_ZALOZIL      integer,
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer
);
create generator GEN_OBJ_PACIENTA;

-- Office hours.
create table ORD_DOBA (
    ID_ORD_DOBA     integer not null primary key,
    DEN             smallint,
    CAS_OD          time,
    CAS_DO          time,
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer
);
create generator GEN_ORD_DOBA;

-- The database version, Kombrix checks it against its own.
create table VERZE (
    VERZE           integer not null
);
insert into VERZE (VERZE) values (200629);

create table NASTAVENI (
    ID_NASTAVENI    integer not null primary key,
    SEKCE           varchar(50),
    KLIC            varchar(50),
    HODNOTA         varchar(255),
    ID_UZIVATEL     integer
);
create generator GEN_NASTAVENI;

-- The change journal: one row per change of a record, copied between
-- databases by position, so the order of these eleven columns is fixed.
create table ZURNAL (
    ID_ZURNAL       integer not null primary key,
    TABULKA         varchar(31),
    ID_ZAZNAM       integer,
    DATUM           timestamp,
    AKCE            char(1),
    ID_UZIVATEL     integer,
    STANICE         varchar(30),
    ID_ZARIZENI     integer,
    ID_ODDELENI     integer,
    ID_PRACOVISTE   integer,
    POZNAMKA        varchar(255)
);
create generator GEN_ZURNAL;
create index ZURNAL_ZAZNAM on ZURNAL (ID_ZAZNAM);
create index ZURNAL_DATUM on ZURNAL (DATUM);

COMMIT;
