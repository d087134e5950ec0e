#pragma once

// The Czech vocabulary of a sample practice: names, places, animals, diagnoses, stock and the code lists
// of a small veterinary surgery. Texts are UTF-8; the data-access layer writes them in Windows-1250.
namespace sample::words {

struct Surname {
    const char* male;
    const char* female;
};

inline constexpr const char* kMaleNames[] = {
    "Jan",    "Petr",      "Josef", "Pavel", "Martin", "Tomáš", "Jaroslav",  "Miroslav", "Zdeněk",  "Václav",
    "Michal", "František", "Jiří",  "Lukáš", "Ondřej", "Radek", "Stanislav", "Luboš",    "Vojtěch", "Matěj"};

inline constexpr const char* kFemaleNames[] = {
    "Jana",  "Marie", "Eva",    "Hana",     "Anna",    "Lenka",  "Kateřina", "Věra",   "Lucie", "Alena",
    "Petra", "Jitka", "Zdeňka", "Veronika", "Markéta", "Tereza", "Šárka",    "Božena", "Radka", "Dagmar"};

inline constexpr Surname kSurnames[] = {
    {"Novák", "Nováková"},       {"Svoboda", "Svobodová"}, {"Novotný", "Novotná"},
    {"Dvořák", "Dvořáková"},     {"Černý", "Černá"},       {"Procházka", "Procházková"},
    {"Kučera", "Kučerová"},      {"Veselý", "Veselá"},     {"Horák", "Horáková"},
    {"Němec", "Němcová"},        {"Marek", "Marková"},     {"Pospíšil", "Pospíšilová"},
    {"Hájek", "Hájková"},        {"Jelínek", "Jelínková"}, {"Růžička", "Růžičková"},
    {"Beneš", "Benešová"},       {"Fiala", "Fialová"},     {"Sedláček", "Sedláčková"},
    {"Doležal", "Doležalová"},   {"Zeman", "Zemanová"},    {"Kolář", "Kolářová"},
    {"Navrátil", "Navrátilová"}, {"Čermák", "Čermáková"},  {"Urban", "Urbanová"},
    {"Vaněk", "Vaňková"},        {"Blažek", "Blažková"},   {"Kříž", "Křížová"},
    {"Kovář", "Kovářová"},       {"Bartoš", "Bartošová"},  {"Vlček", "Vlčková"},
    {"Polák", "Poláková"},       {"Musil", "Musilová"},    {"Šťastný", "Šťastná"},
    {"Kopecký", "Kopecká"},      {"Holub", "Holubová"},    {"Štěpánek", "Štěpánková"},
    {"Žák", "Žáková"},           {"Šimek", "Šimková"},     {"Řezníček", "Řezníčková"},
    {"Ptáček", "Ptáčková"}};

inline constexpr const char* kStreets[] = {
    "Náměstí Míru", "Husova",   "Palackého", "Komenského", "Jiráskova",   "Nádražní",  "Školní",
    "Lesní",        "Zahradní", "Polní",     "Sokolská",   "Tyršova",     "U Rybníka", "Na Výsluní",
    "Pod Kaplí",    "Žižkova",  "Mělnická",  "Kokořínská", "Ke Hřbitovu", "Družstevní"};

struct Town {
    const char* psc;
    const char* name;
};

inline constexpr Town kTowns[] = {{"276 01", "Mělník"},
                                  {"471 41", "Dubá"},
                                  {"277 21", "Liběchov"},
                                  {"411 08", "Štětí"},
                                  {"277 23", "Kokořín"},
                                  {"277 35", "Mšeno"},
                                  {"277 32", "Byšice"},
                                  {"277 11", "Neratovice"},
                                  {"277 14", "Dřísy"},
                                  {"277 15", "Tišice"},
                                  {"277 24", "Vysoká"},
                                  {"276 02", "Mělník-Pšovka"},
                                  {"277 31", "Všetaty"},
                                  {"277 51", "Nelahozeves"},
                                  {"278 01", "Kralupy nad Vltavou"},
                                  {"413 01", "Roudnice nad Labem"},
                                  {"471 47", "Tuhaň"},
                                  {"277 05", "Malý Újezd"},
                                  {"277 13", "Kostelec nad Labem"},
                                  {"294 71", "Benátky nad Jizerou"}};

struct Species {
    const char* name;
    const char* categories[3];
    const char* breeds[4];
};

inline constexpr Species kSpecies[] = {
    {"Pes",
     {"Štěně", "Dospělý pes", "Senior"},
     {"Labradorský retrívr", "Německý ovčák", "Jezevčík", "Kříženec"}},
    {"Kočka",
     {"Kotě", "Dospělá kočka", "Senior"},
     {"Evropská krátkosrstá", "Britská krátkosrstá", "Perská", "Mainská mývalí"}},
    {"Králík", {"Mládě", "Dospělý králík", nullptr}, {"Zakrslý beran", "Český strakáč", "Kříženec", nullptr}},
    {"Morče", {"Mládě", "Dospělé morče", nullptr}, {"Anglické", "Rozetové", nullptr, nullptr}},
    {"Fretka", {"Mládě", "Dospělá fretka", nullptr}, {"Albín", "Tchořová", nullptr, nullptr}},
    {"Papoušek", {"Mládě", "Dospělý pták", nullptr}, {"Andulka", "Korela", "Žako", nullptr}},
    {"Kůň", {"Hříbě", "Klisna", "Valach"}, {"Český teplokrevník", "Hafling", "Shetlandský pony", nullptr}},
    {"Skot", {"Tele", "Jalovice", "Dojnice"}, {"Holštýnský", "Český strakatý", "Charolais", nullptr}},
    {"Prase", {"Sele", "Prasnice", "Výkrm"}, {"Přeštické", "Landrace", nullptr, nullptr}},
    {"Ovce", {"Jehně", "Bahnice", "Beran"}, {"Romney", "Šumavská", nullptr, nullptr}},
    {"Koza", {"Kůzle", "Koza", "Kozel"}, {"Bílá krátkosrstá", "Búrská", nullptr, nullptr}}};

inline constexpr const char* kPetNames[] = {
    "Rex",     "Bobík",   "Ben",   "Max",   "Aron",   "Čert",   "Fík",  "Micka", "Mourek",
    "Líza",    "Bella",   "Daisy", "Žofka", "Amálka", "Šmudla", "Čiko", "Ťapka", "Punťa",
    "Rozárka", "Kuba",    "Brok",  "Erik",  "Jessie", "Lucky",  "Kája", "Bety",  "Čikita",
    "Maťa",    "Fanynka", "Hugo",  "Oskar", "Dorka",  "Sára",   "Bára"};

inline constexpr const char* kColours[] = {"černá", "bílá", "hnědá",     "mourovatá", "trikolor", "žíhaná",
                                           "zlatá", "šedá", "černobílá", "rezavá",    "strakatá", "plavá"};

struct Sex {
    const char* name;
    const char* male;
    const char* neutered;
};

inline constexpr Sex kSexes[] = {
    {"Samec", "A", "N"}, {"Samice", "N", "N"}, {"Kastrát", "A", "A"}, {"Kastrovaná samice", "N", "A"}};

struct Diagnosis {
    const char* code;
    const char* name;
    const char* group;
};

inline constexpr Diagnosis kDiagnoses[] = {{"GE01", "Akutní gastroenteritida", "Trávicí ústrojí"},
                                           {"GE02", "Chronická enteropatie", "Trávicí ústrojí"},
                                           {"GE03", "Pankreatitida", "Trávicí ústrojí"},
                                           {"DE01", "Atopická dermatitida", "Kůže"},
                                           {"DE02", "Pyodermie", "Kůže"},
                                           {"DE03", "Infestace blechami", "Kůže"},
                                           {"OT01", "Zánět zevního zvukovodu", "Ucho"},
                                           {"OF01", "Konjunktivitida", "Oko"},
                                           {"OF02", "Vřed rohovky", "Oko"},
                                           {"OR01", "Ruptura předního zkříženého vazu", "Pohybový aparát"},
                                           {"OR02", "Dysplazie kyčelního kloubu", "Pohybový aparát"},
                                           {"OR03", "Osteoartróza", "Pohybový aparát"},
                                           {"ST01", "Zubní kámen", "Dutina ústní"},
                                           {"ST02", "Paradontitida", "Dutina ústní"},
                                           {"ST03", "Fraktura zubu", "Dutina ústní"},
                                           {"UR01", "Cystitida", "Močové ústrojí"},
                                           {"UR02", "Chronické onemocnění ledvin", "Močové ústrojí"},
                                           {"EN01", "Diabetes mellitus", "Endokrinní"},
                                           {"EN02", "Hypertyreóza", "Endokrinní"},
                                           {"KA01", "Srdeční selhání", "Oběhová soustava"},
                                           {"RE01", "Zánět horních cest dýchacích", "Dýchací ústrojí"},
                                           {"RE02", "Pneumonie", "Dýchací ústrojí"},
                                           {"TR01", "Tržná rána", "Úrazy"},
                                           {"TR02", "Zlomenina", "Úrazy"},
                                           {"PR01", "Preventivní prohlídka", "Prevence"},
                                           {"PR02", "Vakcinace", "Prevence"},
                                           {"PR03", "Odčervení", "Prevence"},
                                           {"GY01", "Pyometra", "Pohlavní ústrojí"},
                                           {"GY02", "Mastitida", "Pohlavní ústrojí"},
                                           {"ON01", "Nádor mléčné žlázy", "Onkologie"}};

inline constexpr const char* kAssessments[] = {"Zlepšení", "Beze změny", "Zhoršení", "Vyléčen",
                                               "Kontrola za týden"};

inline constexpr const char* kHistory[] = {"Majitel udává nechutenství od včerejška.",
                                           "Zvrací dvakrát denně, pije normálně.",
                                           "Kulhá na levou pánevní končetinu po procházce.",
                                           "Intenzivní svědění v oblasti beder.",
                                           "Třepe hlavou a škrábe se na uchu.",
                                           "Přichází na pravidelnou vakcinaci.",
                                           "Kontrola po operaci, rána bez komplikací.",
                                           "Od rána slzí pravé oko.",
                                           "Zápach z tlamy, žere opatrně.",
                                           "Častější močení, v moči krev."};

inline constexpr const char* kFindings[] = {"Celkový stav dobrý, sliznice růžové, KPČ do 2 s.",
                                            "Břicho bolestivé při palpaci v epigastriu.",
                                            "Zvukovod zarudlý, hnědý výtok.",
                                            "Na rohovce fluoresceinem barvitelný defekt.",
                                            "Mírné zduření kolenního kloubu, šuplíkový test pozitivní.",
                                            "Kůže s erytémem a papulami.",
                                            "Zubní kámen třetího stupně, gingivitida.",
                                            "Tělesná teplota v normě, srdce a plíce bez nálezu.",
                                            "Močový měchýř bolestivý, středně naplněný.",
                                            "Rána zhojená per primam."};

inline constexpr const char* kTherapy[] = {"Aplikována antibiotika s.c., doporučena dieta.",
                                           "Předepsány ušní kapky na 10 dní.",
                                           "Aplikováno analgetikum, klidový režim 14 dní.",
                                           "Vakcinace provedena, zapsáno do pasu.",
                                           "Odčervení, kontrola za 3 týdny.",
                                           "Objednán k sanaci chrupu v celkové anestezii.",
                                           "Odebrána krev na biochemii a krevní obraz.",
                                           "Oční mast 3× denně, límec.",
                                           "Infuzní terapie 500 ml, kontrola zítra.",
                                           "Stehy odstraněny, ukončení léčby."};

inline constexpr const char* kCaseNames[] = {
    "Kulhání", "Dermatitida",   "Kastrace",          "Gastroenteritida",
    "Otitida", "Sanace chrupu", "Pooperační péče",   "Diabetes mellitus",
    "Alergie", "Úraz",          "Onemocnění ledvin", "Kožní nádor"};

enum class CardKind { Service, Drug, Vaccine, Goods, Vehicle, Travel };

struct CardEntry {
    const char* code;
    const char* name;
    CardKind kind;
    const char* unit;
    int price; // Kč per issue unit
    const char* maker;
};

inline constexpr CardEntry kCards[] = {
    {"V001", "Klinické vyšetření", CardKind::Service, "výk", 450, nullptr},
    {"V002", "Kontrolní vyšetření", CardKind::Service, "výk", 250, nullptr},
    {"V003", "Aplikace injekce", CardKind::Service, "výk", 120, nullptr},
    {"V004", "Ošetření rány", CardKind::Service, "výk", 380, nullptr},
    {"V005", "RTG snímek", CardKind::Service, "ks", 650, nullptr},
    {"V006", "Sonografie břicha", CardKind::Service, "výk", 900, nullptr},
    {"V007", "Odběr krve", CardKind::Service, "výk", 150, nullptr},
    {"V008", "Kastrace kocoura", CardKind::Service, "výk", 1500, nullptr},
    {"V009", "Kastrace feny", CardKind::Service, "výk", 4800, nullptr},
    {"V010", "Odstranění zubního kamene", CardKind::Service, "výk", 1800, nullptr},
    {"V011", "Extrakce zubu", CardKind::Service, "ks", 350, nullptr},
    {"V012", "Čipování a registrace", CardKind::Service, "výk", 550, nullptr},
    {"V013", "Vystavení pasu", CardKind::Service, "ks", 300, nullptr},
    {"V014", "Celková anestezie", CardKind::Service, "výk", 1200, nullptr},
    {"V015", "Stříhání drápů", CardKind::Service, "výk", 100, nullptr},
    {"L001", "Amoxicilin 250 mg tbl.", CardKind::Drug, "tbl", 12, "Krka"},
    {"L002", "Meloxikam 1,5 mg/ml susp.", CardKind::Drug, "ml", 9, "Boehringer Ingelheim"},
    {"L003", "Prednison 5 mg tbl.", CardKind::Drug, "tbl", 4, "Zentiva"},
    {"L004", "Metronidazol 250 mg tbl.", CardKind::Drug, "tbl", 6, "Krka"},
    {"L005", "Enrofloxacin 50 mg/ml inj.", CardKind::Drug, "ml", 25, "Bayer"},
    {"L006", "Buprenorfin 0,3 mg/ml inj.", CardKind::Drug, "ml", 80, "Dechra"},
    {"L007", "Ušní kapky Otoxolan", CardKind::Drug, "ks", 390, "Vetoquinol"},
    {"L008", "Oční mast Ophthalmo-Septonex", CardKind::Drug, "ks", 140, "Zentiva"},
    {"L009", "Infuzní roztok Ringer 500 ml", CardKind::Drug, "ks", 95, "B. Braun"},
    {"L010", "Cefalexin 500 mg tbl.", CardKind::Drug, "tbl", 15, "Virbac"},
    {"O001", "Nobivac DHPPi", CardKind::Vaccine, "dáv", 320, "MSD Animal Health"},
    {"O002", "Nobivac Rabies", CardKind::Vaccine, "dáv", 190, "MSD Animal Health"},
    {"O003", "Versican Plus DHPPi/L4R", CardKind::Vaccine, "dáv", 420, "Zoetis"},
    {"O004", "Purevax RCP", CardKind::Vaccine, "dáv", 450, "Boehringer Ingelheim"},
    {"O005", "Biocan Novel DHPPi/L4R", CardKind::Vaccine, "dáv", 380, "Bioveta"},
    {"O006", "Milbemax pro psy tbl.", CardKind::Vaccine, "tbl", 130, "Elanco"},
    {"O007", "Drontal Plus tbl.", CardKind::Vaccine, "tbl", 95, "Elanco"},
    {"O008", "Bravecto 500 mg tbl.", CardKind::Vaccine, "tbl", 890, "MSD Animal Health"},
    {"Z001", "Granule Royal Canin Adult 2 kg", CardKind::Goods, "ks", 520, "Royal Canin"},
    {"Z002", "Dietní krmivo Gastrointestinal 400 g", CardKind::Goods, "ks", 75, "Royal Canin"},
    {"Z003", "Ochranný límec vel. M", CardKind::Goods, "ks", 160, nullptr},
    {"Z004", "Šampon Malaseb 250 ml", CardKind::Goods, "ks", 410, "Dechra"},
    {"Z005", "Obojek Seresto velký", CardKind::Goods, "ks", 980, "Elanco"},
    {"A001", "Škoda Octavia 1AB 2345", CardKind::Vehicle, "km", 0, nullptr},
    {"A002", "Dacia Duster 5T8 9012", CardKind::Vehicle, "km", 0, nullptr},
    {"C001", "Cestovné", CardKind::Travel, "km", 15, nullptr}};

struct Unit {
    const char* code;
    const char* name;
};

inline constexpr Unit kUnits[] = {{"ks", "kus"},    {"tbl", "tableta"}, {"ml", "mililitr"},
                                  {"g", "gram"},    {"kg", "kilogram"}, {"bal", "balení"},
                                  {"dáv", "dávka"}, {"výk", "výkon"},   {"km", "kilometr"},
                                  {"l", "litr"},    {"hod", "hodina"}};

inline constexpr const char* kStores[] = {"Hlavní sklad", "Lékárna", "Sklad Dubá"};

struct Code {
    const char* code;
    const char* name;
};

inline constexpr Code kPriceLists[] = {
    {"ZAKL", "Základní ceník"}, {"CHOV", "Ceník pro chovatele"}, {"ZAM", "Zaměstnanecký ceník"}};

inline constexpr Code kBanks[] = {{"0100", "Komerční banka"},
                                  {"0300", "ČSOB"},
                                  {"0800", "Česká spořitelna"},
                                  {"2010", "Fio banka"},
                                  {"0600", "MONETA Money Bank"},
                                  {"2700", "UniCredit Bank"},
                                  {"3030", "Air Bank"},
                                  {"5500", "Raiffeisenbank"},
                                  {"6210", "mBank"},
                                  {"2250", "Banka CREDITAS"}};

inline constexpr const char* kPhrases[] = {"Pacient v dobré kondici.",
                                           "Doporučena kontrola za 7 dní.",
                                           "Majitel poučen o podávání léků.",
                                           "Nutný klidový režim.",
                                           "Krmit dietním krmivem.",
                                           "Při zhoršení ihned kontaktovat ordinaci.",
                                           "Odstranění stehů za 10–14 dní.",
                                           "Pacient neklidný, fixace nutná.",
                                           "Bez známek bolesti.",
                                           "Očkování zapsáno do pasu.",
                                           "Doporučeno kastrovat.",
                                           "Vážit jednou týdně."};

struct Recipe {
    const char* area;
    const char* group;
    const char* recipes[3];
};

inline constexpr Recipe kRecipes[] = {
    {"Antibiotika",
     "Peniciliny",
     {"Amoxicilin 20 mg/kg 2× denně 7 dní", "Amoxicilin s klavulanátem 12,5 mg/kg 2× denně", nullptr}},
    {"Antibiotika", "Fluorochinolony", {"Enrofloxacin 5 mg/kg 1× denně 5 dní", nullptr, nullptr}},
    {"Analgetika", "NSAID", {"Meloxikam 0,1 mg/kg 1× denně", "Karprofen 4 mg/kg 1× denně", nullptr}},
    {"Analgetika", "Opioidy", {"Buprenorfin 0,02 mg/kg 3× denně", nullptr, nullptr}},
    {"Dermatologie", "Šampony", {"Malaseb 2× týdně 3 týdny", "Chlorhexidinový šampon 1× týdně", nullptr}},
    {"Oftalmologie", "Oční masti", {"Ophthalmo-Septonex 3× denně 7 dní", nullptr, nullptr}},
    {"Gastroenterologie",
     "Dieta a probiotika",
     {"Dietní krmivo 5 dní, probiotika 1× denně", nullptr, nullptr}}};

struct TextEntry {
    int type;
    const char* text;
    const char* memo;
};

inline constexpr TextEntry kTexts[] = {
    {1, "Poučení po kastraci", "Zabraňte olizování rány, límec nosit 10 dní. Kontrola rány za 3 dny."},
    {1, "Poučení po anestezii", "Zvíře nechte v teple a klidu, vodu podávejte až po úplném probuzení."},
    {2, "Dieta při průjmu", "12 hodin hladovět, potom malé dávky dietního krmiva 5× denně."},
    {2, "Očkovací schéma štěněte", "Vakcinace v 8, 12 a 16 týdnech, vzteklina od 12 týdnů."},
    {3, "Závěr preventivní prohlídky", "Pacient klinicky zdráv, další prohlídka za rok."},
    {3, "Závěr kontroly", "Stav se zlepšuje, pokračovat v nastavené léčbě."}};

inline constexpr const char* kHousings[] = {"Volné ustájení", "Vazné ustájení", "Box", "Pastva", "Byt",
                                            "Venkovní kotec"};

inline constexpr Code kCadastres[] = {{"692794", "Mělník"}, {"633828", "Dubá"},       {"683213", "Liběchov"},
                                      {"762237", "Štětí"},  {"667528", "Kokořín"},    {"698181", "Mšeno"},
                                      {"618802", "Byšice"}, {"703664", "Neratovice"}, {"629499", "Dřísy"},
                                      {"767620", "Tišice"}, {"786233", "Vysoká"},     {"780219", "Všetaty"}};

inline constexpr const char* kFarms[] = {"Statek Pod Lesem", "Farma Vrbno",         "Ekofarma Kokořín",
                                         "ZD Liběchov",      "Rodinná farma Tuhaň", "Kozí farma Mšeno"};

inline constexpr const char* kActivities[] = {"Ambulantní ošetření", "Chirurgie",
                                              "Stomatologie",        "Laboratoř",
                                              "Terénní výjezd",      "Preventivní prohlídka"};

struct Destination {
    const char* name;
    int km;
};

inline constexpr Destination kDestinations[] = {{"Statek Vrbno", 12},
                                                {"ZD Liběchov", 8},
                                                {"Farma Tuhaň", 17},
                                                {"Kozí farma Mšeno", 21},
                                                {"Velkoobchod léčiv Praha", 38},
                                                {"Laboratoř Mělník", 2},
                                                {"Ekofarma Kokořín", 14},
                                                {"Dřísy", 19}};

struct Addendum {
    const char* text;
    const char* table;
};

inline constexpr Addendum kAddenda[] = {{"Pacient agresivní – nutný náhubek", "PACIENT"},
                                        {"Platba pouze hotově", "PARTNER"},
                                        {"Klient na splátky", "PARTNER"},
                                        {"Lék vydáván jen na předpis", "VARIANTA"},
                                        {"Uchovávat v lednici", "VARIANTA"},
                                        {"Faktura splatná do 14 dnů", "DOKLAD"}};

inline constexpr Code kPayments[] = {
    {"H", "Hotově"}, {"K", "Platební karta"}, {"P", "Převodem"}, {"D", "Dobírka"}};

inline constexpr Code kLabAssessments[] = {{"N", "V normě"},    {"Z", "Zvýšeno"},
                                           {"S", "Sníženo"},    {"P", "Pozitivní"},
                                           {"NG", "Negativní"}, {"H", "Hraniční hodnota"}};

struct LabTest {
    const char* code;
    const char* low;
    const char* high;
};

inline constexpr LabTest kLabTests[] = {
    {"HGB", "120", "180"},  {"HCT", "0,37", "0,55"}, {"RBC", "5,5", "8,5"}, {"WBC", "6,0", "17,0"},
    {"PLT", "200", "500"},  {"ALT", "10", "100"},    {"AST", "0", "50"},    {"ALP", "20", "150"},
    {"UREA", "2,5", "9,6"}, {"CREA", "44", "159"},   {"GLU", "4,1", "7,9"}, {"TP", "52", "82"}};

inline constexpr const char* kLabPanels[] = {"Biochemie – základní panel", "Krevní obraz",
                                             "Biochemie – játra", "Ledvinový profil",
                                             "Předoperační vyšetření"};

inline constexpr const char* kProjections[] = {"Laterolaterální", "Ventrodorzální", "Dorzoventrální",
                                               "Kraniokaudální", "Šikmá"};

inline constexpr const char* kRegions[] = {"Hrudník",          "Břicho",           "Pánev", "Páteř", "Hlava",
                                           "Hrudní končetina", "Pánevní končetina"};

inline constexpr const char* kMakers[] = {
    "Zoetis", "MSD Animal Health", "Bioveta",    "Boehringer Ingelheim", "Elanco", "Virbac", "Krka",
    "Dechra", "Vetoquinol",        "Royal Canin"};

inline constexpr const char* kLocations[] = {"Regál A",          "Regál B",    "Lednice",
                                             "Trezor na opiáty", "Ordinace 1", "Sklad – police 3"};

struct Marking {
    const char* name;
    int background;
    int foreground;
    const char* bold;
    const char* italic;
};

inline constexpr Marking kMarkings[] = {{"Důležité", 0x00FFFF, 0x000000, "A", "N"},
                                        {"Neplatič", 0x0000FF, 0xFFFFFF, "A", "N"},
                                        {"Kontrola", 0x00FF00, 0x000000, "N", "A"},
                                        {"Hospitalizace", 0xFFCC99, 0x000000, "A", "A"},
                                        {"Kritický stav", 0x000080, 0xFFFFFF, "A", "N"}};

struct ImageGroup {
    const char* name;
    int type;
};

inline constexpr ImageGroup kImageGroups[] = {
    {"Rentgen", 1}, {"Sonografie", 2}, {"Fotografie", 3}, {"Endoskopie", 4}, {"EKG", 5}};

inline constexpr const char* kImageNames[] = {"RTG hrudníku",    "RTG pánve",    "Sono břicha",
                                              "Foto kožní léze", "Foto rány",    "Endoskopie žaludku",
                                              "EKG záznam",      "RTG končetiny"};

inline constexpr const char* kFileTypes[] = {"jpg", "png", "dcm", "pdf", "JPG"};

inline constexpr const char* kRequests[] = {"Histologie",
                                            "Cytologie",
                                            "Mikrobiologie – stěr",
                                            "Biochemie – externí laboratoř",
                                            "Serologie – borelióza",
                                            "Koprologie – flotace"};

inline constexpr const char* kReportHeadings[] = {"Propouštěcí zpráva", "Zpráva pro doporučujícího lékaře",
                                                  "Výsledky vyšetření", "Operační protokol",
                                                  "Zpráva pro pojišťovnu"};

inline constexpr const char* kFileDescriptions[] = {"Souhlas s anestezií", "Nález z jiné kliniky",
                                                    "Fotografie rány", "Výsledky laboratoře",
                                                    "Kopie očkovacího průkazu"};

inline constexpr const char* kTripPurposes[] = {"Výjezd k porodu", "Vakcinace stáda", "Nákup léčiv",
                                                "Kontrola chovu",  "Odběr vzorků",    "Ošetření koně"};

inline constexpr const char* kTransferExams[] = {"Klinické vyšetření", "Vyšetření na brucelózu",
                                                 "Vyšetření na tuberkulózu", "Kontrola označení"};

inline constexpr const char* kRabiesResults[] = {"Bez příznaků vztekliny", "Negativní",
                                                 "Pozorování ukončeno bez nálezu"};

inline constexpr const char* kTumourResults[] = {"Benigní adenom", "Karcinom mléčné žlázy",
                                                 "Smíšený nádor, okraje čisté"};

inline constexpr const char* kCoprology[] = {"Negativní", "Vajíčka škrkavek", "Oocysty kokcidií",
                                             "Vajíčka tasemnice", "Giardie pozitivní"};

inline constexpr const char* kImportant[] = {"Alergie na penicilin", "Kousne!", "Diabetik – inzulin",
                                             "Epileptik", "Srdeční vada"};

inline constexpr const char* kTeethFindings[] = {"kaz",         "fraktura", "extrakce",
                                                 "zubní kámen", "resorpce", "bez nálezu"};

inline constexpr const char* kOphthalmo[] = {"Konjunktiva hyperemická, rohovka čirá.",
                                             "Defekt rohovky 2 mm, fluorescein pozitivní.",
                                             "Katarakta počínající oboustranně."};

inline constexpr const char* kOrthopaedic[] = {"Šuplíkový test pozitivní vlevo.",
                                               "Bolestivost kyčlí při extenzi.", "Omezená flexe lokte."};

inline constexpr const char* kSoftTissue[] = {
    "Podkožní masa 3 cm, pohyblivá.", "Absces na krku, provedena drenáž.", "Kýla pupeční, reponibilní."};

inline constexpr const char* kStomatology[] = {
    "Zubní kámen, gingivitida.", "Fraktura špičáku s obnaženou dření.", "Resorpční léze premolárů."};

// Texts with which somebody corrects a record afterwards.
inline constexpr const char* kCorrections[] = {
    "Upřesněno po telefonu s majitelem.", "Opraveno podle dokladu.",  "Doplněno při kontrole.",
    "Změna na žádost klienta.",           "Opraveno – překlep.",      "Doplněn výsledek z laboratoře.",
    "Aktualizováno při příští návštěvě.", "Přepsáno podle originálu."};

struct Person {
    const char* title;
    const char* first;
    const char* surname;
    const char* abbreviation;
};

inline constexpr Person kStaff[] = {
    {"MVDr.", "Jana", "Jarošová", "JJA"},   {"MVDr.", "Petr", "Svoboda", "PSV"},
    {"MVDr.", "Tereza", "Malá", "TMA"},     {"MVDr.", "Ondřej", "Kříž", "OKR"},
    {nullptr, "Lucie", "Dvořáková", "LDV"}, {nullptr, "Hana", "Šimková", "HSI"},
    {nullptr, "Markéta", "Zelená", "MZE"},  {"Ing.", "Pavel", "Jaroš", "PJA"}};

// Staff who join on the other computers, by station.
inline constexpr Person kNewStaff[] = {
    {"MVDr.", "Adéla", "Horká", "AHO"}, {nullptr, "Kristýna", "Bílá", "KBI"},
    {"MVDr.", "Vít", "Šebesta", "VSE"}, {nullptr, "Nikola", "Řeháková", "NRE"},
    {"MVDr.", "Jakub", "Čapek", "JCA"}, {nullptr, "Ivana", "Ludvíková", "ILU"}};

inline constexpr const char* kRights[] = {"Administrátor", "Lékař", "Sestra", "Recepce"};

} // namespace sample::words
