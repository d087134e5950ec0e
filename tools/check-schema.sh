#!/bin/bash
# Creates a practice database from schema/kalmor.sql with the embedded engine and checks it against
# the statements Kombrix runs: every statement below must prepare and run, and every value check must
# print OK. Usage: tools/check-schema.sh [schema.sql]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
schema=${1:-$root/schema/kalmor.sql}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/kalmor.fdb

run_isql() {
    isql-fb -q -b -user SYSDBA "$@"
}

fail() {
    echo "check-schema: $*" >&2
    exit 1
}

echo "create database '$db' default character set WIN1250; input '$schema';" | run_isql \
    || fail "the schema script failed"

# Statements as the merge sends them; cut-off dates and keys filled in. A copy of the database gets the
# new-id columns the merge adds to a source before it is read.
statements() {
    cat <<'EOF'

-- version, journal and local tables
select VERZE from VERZE;
select max(ID_ZURNAL) from zurnal;
delete from zurnal where ID_ZURNAL > 0;
delete from zurnal where DATUM < '31.01.2024';
select * from ZURNAL where Datum >= '31.01.2024';
update ZURNAL set ID_ZAZNAM = 4711 where (TABULKA = 'PARTNER') and (ID_ZAZNAM = 12);
select * from RADA; select * from RADA_POLOZKA; select * from RADA_PORADOVE_CISLO; select * from FRONTA;
select * from OBJ_PACIENTA; select * from ORD_DOBA; select * from NASTAVENI;
select gen_id(GEN_RADA, 0) from RDB$DATABASE; select gen_id(GEN_RADA_POLOZKA, 0) from RDB$DATABASE;
select gen_id(GEN_RADA_PORADOVE_CISLO, 0) from RDB$DATABASE; select gen_id(GEN_FRONTA, 0) from RDB$DATABASE;
select gen_id(GEN_OBJ_PACIENTA, 0) from RDB$DATABASE; select gen_id(GEN_ORD_DOBA, 0) from RDB$DATABASE;
select gen_id(GEN_NASTAVENI, 0) from RDB$DATABASE; select gen_id(GEN_ZURNAL, 0) from RDB$DATABASE;
select gen_id(GEN_UZIVATEL, 1) from RDB$DATABASE; select gen_id(GEN_DOKLAD_POLOZKA, 1) from RDB$DATABASE;
select gen_id(GEN_SKUPINA_OBR_DOK, 1) from RDB$DATABASE;
update PACIENT set ID_TABLE_STATUS = 5 where ID_PACIENT = 1;

-- batches over marked rows
select count(*) from DOKLAD where ST is not NULL;
select min(id_doklad) from DOKLAD where (ST is not NULL) and (id_doklad > 900);
select first 900 id_doklad from DOKLAD where (ST is not NULL) and (id_doklad > 900) order by 1;
select count(id_doklad) from doklad where (st is not null);
select first 900 ID_DENNI_ZAZNAM from DENNI_ZAZNAM where ST is not NULL order by 1;

-- stock recalculation
select cast(sum(ZNAMENKO*MNOZSTVI) as double precision) from DOKLAD_POLOZKA_SK where (ID_VARIANTA=1) and (ID_SKLAD=2) and (((TYP_POHYBU<>'R') and (TYP_POHYBU<>'K')) or (TYP_POHYBU is NULL)) and ((UZAVERKA<>'U') or (UZAVERKA is NULL));
update VARIANTA_SKLAD set STAV_CELKEM=12.5 where ID_VARIANTA=1 and ID_SKLAD=2;
update VARIANTA_SKLAD set DOSTUPNE=STAV_CELKEM+-0.004 where ID_VARIANTA=1 and ID_SKLAD=2;
select PREVOD_JEDNOTEK from VARIANTA where ID_VARIANTA=1;
select DOSTUPNE from VARIANTA_SKLAD where ID_VARIANTA=1 and ID_SKLAD=2;

-- change marks and original keys
update DOKLAD set ST=NULL where (ST is not NULL)
and (id_doklad between 1 and 2) ;
update DENNI_ZAZNAM set ST=NULL where (ST is not NULL)
and ((id_doklad between 1 and 2) or (id_doklad = -1)) ;
update DOKLAD_POLOZKA_UM set ST=NULL where (ST is not NULL)
and (id_doklad between 1 and 2) ;
update PARTNER set ID=NULL where not ID is NULL; update PACIENT set ID=NULL where not ID is NULL;
update VARIANTA set ID=NULL where not ID is NULL; update PRIPAD set ID=NULL where not ID is NULL;
update DENNI_ZAZNAM set ID=NULL where not ID is NULL; update DOKLAD set ID=NULL where not ID is NULL;
update DOKLAD_POLOZKA_BV set ID=NULL where not ID is NULL; update DOKLAD_POLOZKA_FA set ID=NULL where not ID is NULL;
update DOKLAD_POLOZKA_PD set ID=NULL where not ID is NULL; update DOKLAD_POLOZKA_SK set ID=NULL where not ID is NULL;
update DOKLAD_POLOZKA_UM set ID=NULL where not ID is NULL;

-- documents and items, with the cut-off condition appended
select snvl(TYP_DOKLADU, '')||snvl(DOKLAD, '') as DOKLAD from DOKLAD WHERE DATUM_DOKLADU > '01.01.2023';
select DOKLAD, ID_DOKLAD from DOKLAD where ID_DRUH_DOKLADU=710 AND DATUM_DOKLADU > '01.01.2023';
select DOKLAD||'/'||TYP_DOKLADU as DOKLAD, ID_DOKLAD from DOKLAD where ID_DRUH_DOKLADU in (1010, 1020, 1040) AND DATUM_DOKLADU > '01.01.2023';
select D.DOKLAD, D.ID_DOKLAD from DOKLAD D WHERE D.DATUM_DOKLADU > '01.01.2023';
select snvl(D.DOKLAD, '')||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '') as DOKLAD_POLOZKA from DOKLAD D, DOKLAD_POLOZKA_BV DP where DP.ID_DOKLAD=D.ID_DOKLAD AND D.DATUM_DOKLADU > '01.01.2023';
select snvl(D.DOKLAD, '')||snvl(DP.VARIANTA, '')||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '') as DOKLAD_POLOZKA from DOKLAD D, DOKLAD_POLOZKA_PD DP where DP.ID_DOKLAD=D.ID_DOKLAD AND D.DATUM_DOKLADU > '01.01.2023';
select snvl(D.DOKLAD, '')||snvl(DP.VARIANTA, '')||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '') as DOKLAD_POLOZKA from DOKLAD D, DOKLAD_POLOZKA_UM DP where DP.ID_DOKLAD=D.ID_DOKLAD AND DATUM_DOKLADU > '01.01.2023';
select D1.DOKLAD, D2.DOKLAD as DOKLAD_PREDEK, DP.* from DOKLAD_POLOZKA_BV DP, DOKLAD D1, DOKLAD D2 where DP.ID_DOKLAD=D1.ID_DOKLAD and DP.ID_DOKLAD_PREDEK=D2.ID_DOKLAD and DP.ST is not NULL;
select D1.DOKLAD, D2.DOKLAD as DOKLAD_PREDEK, DP.* from DOKLAD_POLOZKA_UM DP, DOKLAD D1, DOKLAD D2 where (DP.ID_DOKLAD=D1.ID_DOKLAD) and (DP.ID_DOKLAD_PREDEK=D2.ID_DOKLAD) and (DP.ST is not NULL) and (D1.ID_DOKLAD between 1 and 2);
select * from DOKLAD_POLOZKA_SK where ID_DOKLAD_POLOZKA=1 order by ID_DOKLAD_POLOZKA;
delete from DOKLAD_POLOZKA_SK where ID_DOKLAD_POLOZKA in (7, 8);
select D.ID_SKLAD, max(D.DATUM_DOKLADU) as DATUM from DOKLAD D, SKLAD S where D.ID_SKLAD=S.ID_SKLAD and D.ID_DRUH_DOKLADU=1040 and D.ID_SKLAD_CIL=666 group by D.ID_SKLAD;
update DOKLAD_POLOZKA_SK set UZAVERKA='U' where ID_SKLAD=2 and ZALOZENI_ZAZNAMU<'01.02.2024';
delete from DOKLAD_POLOZKA_SK where ID_DOKLAD is null;

-- daily records and sub-records
select DZ.*, PAC.PACIENT, D.DOKLAD, P.ZALOZENI_ZAZNAMU as DATUM_PRIPADU from DENNI_ZAZNAM DZ, PACIENT PAC, DOKLAD D, PRIPAD P where (DZ.ID_PACIENT=PAC.ID_PACIENT) and (DZ.ID_DOKLAD=D.ID_DOKLAD) and (DZ.ID_PRIPAD=P.ID_PRIPAD) and (DZ.ST is not NULL) and ((D.ID_DOKLAD between 1 and 2) or (D.ID_DOKLAD = -1));
select snvl(PAC.PACIENT, '')||snvl(DATETOSTR(DZ.DATUM, '%d.%m.%Y'), '')||snvl(cast(DZ.CAS as char(13)), '') as DENNI_ZAZNAM from DENNI_ZAZNAM DZ join PACIENT PAC on DZ.ID_PACIENT=PAC.ID_PACIENT WHERE DZ.DATUM > '01.01.2023';
select DZ.ID, DZ.ID_DENNI_ZAZNAM from DENNI_ZAZNAM DZ WHERE DZ.DATUM > '01.01.2023';
select * from DENNI_ZAZNAM where ID_DENNI_ZAZNAM=1;
select * from DENNI_ZAZNAM_ORTOPED where ID_DENNI_ZAZNAM=1; select * from DENNI_ZAZNAM_STOMATO where ID_DENNI_ZAZNAM=1;
select * from DENNI_ZAZNAM_MEKKE_TKANE where ID_DENNI_ZAZNAM=1;
select * from DZS_ZUB where (ID_DENNI_ZAZNAM=1) and (ID_ZUB = 11);
select cast(DZO.ID_DENNI_ZAZNAM as VARCHAR(10))||'\'||PAC.PACIENT as ID_MEKKE_TKANE from DENNI_ZAZNAM_MEKKE_TKANE DZO join PACIENT PAC on DZO.ID_PACIENT = PAC.ID_PACIENT;
update DENNI_ZAZNAM set ID_ZADANKA = 3 where ID_DENNI_ZAZNAM = 1;

-- logbook and sales receipts, with the cut-off condition appended
select snvl(DATETOSTR(C.DATUM, '%d.%m.%Y'), '')||snvl(cast(C.HODINA_ODJEZDU as char(13)), '')||snvl(cast(C.HODINA_PRIJEZDU as char(13)), '')||snvl(VA.VARIANTA, '')||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '') as CESTA from CESTA C left join DOKLAD_POLOZKA_UM DP on (C.ID_DOKLAD_POLOZKA=DP.ID_DOKLAD_POLOZKA)left join VARIANTA VA on C.ID_VARIANTA=VA.ID_VARIANTA  WHERE C.DATUM > '01.01.2023';
select snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '')||snvl(DP.VARIANTA, '') as DOKLAD_POLOZKA, DP.ID_DOKLAD_POLOZKA from DOKLAD_POLOZKA_UM DP  WHERE DP.ZALOZENI_ZAZNAMU > '01.01.2023';
select snvl(PRODEJKA, '') as PRODEJKA from PRODEJKA WHERE ZALOZENI_ZAZNAMU > '01.01.2023';
select C.*, VA.VARIANTA, DP.ZALOZENI_ZAZNAMU as ZALOZENI_DP, DP.CAS from CESTA C left join DOKLAD_POLOZKA_UM DP on (C.ID_DOKLAD_POLOZKA=DP.ID_DOKLAD_POLOZKA), VARIANTA VA where VA.ID_VARIANTA=C.ID_VARIANTA and C.ST is not NULL;

-- rows the merge writes itself
insert into PRIPAD (ID_PACIENT, ID_ZALOZIL, ID_MODIFIKOVAL, PRIPAD, AKTIVNI, HOSPITALIZACE, ZALOZENI_ZAZNAMU, POSLEDNI_MODIFIKACE, ST) values (1, 1, 1, 'Nezařazené návštěvy', 'O', 'N', '05.03.2024 10:00', '05.03.2024 10:00', 'I');
select ID_PRIPAD from PRIPAD where ID_PACIENT=1 and AKTIVNI='O';
update PRIPAD set AKTIVNI='N' where ID_PACIENT=1 and ID_PRIPAD<>2 and AKTIVNI<>'O';
delete from PACIENT where PACIENT is null and ID_PACIENT>-1;
rollback;

-- a source as the merge prepares it: new-id columns added, then read through joins
alter table ZARIZENI add ID_ZARIZENI_NEW integer; alter table ODDELENI add ID_ODDELENI_NEW integer;
alter table PRACOVISTE add ID_PRACOVISTE_NEW integer; alter table PRISTUPOVA_PRAVA add ID_PRISTUPOVA_PRAVA_NEW integer;
alter table PRISTUP add ID_PRISTUP_NEW integer; alter table UZIVATEL_NEW add ID_UZIVATEL_NEW integer;
alter table PRACUZIV add ID_PRACUZIV_NEW integer; alter table PRISTUP_ORG_JEDNOTKA add ID_PRISTUP_ORG_JEDNOTKA_NEW integer;
alter table CENIK add ID_CENIK_NEW integer;
commit;
select z.ID_ZARIZENI_NEW, c.CENIK, o.* from ODDELENI o join ZARIZENI z on o.ID_ZARIZENI = z.ID_ZARIZENI left JOIN CENIK c on o.ID_CENIK = c.ID_CENIK ;
select z.ID_ZARIZENI_NEW, o.ID_ODDELENI_NEW, p.* from PRACOVISTE p join ZARIZENI z on p.ID_ZARIZENI = z.ID_ZARIZENI join ODDELENI o on p.ID_ODDELENI = o.ID_ODDELENI;
select P.*, PP.ID_PRISTUPOVA_PRAVA_NEW from PRISTUP P join PRISTUPOVA_PRAVA PP on P.ID_PRISTUPOVA_PRAVA = PP.ID_PRISTUPOVA_PRAVA where P.ST is not NULL;
select z.ID_ZARIZENI_NEW, pr.ID_PRACOVISTE_NEW, u.ID_UZIVATEL_NEW, pp.ID_PRISTUPOVA_PRAVA_NEW, p.* from PRACUZIV p join ZARIZENI z on p.ID_ZARIZENI = z.ID_ZARIZENI join PRACOVISTE pr on p.ID_PRACOVISTE = pr.ID_PRACOVISTE join UZIVATEL_NEW u on p.ID_UZIVATEL = u.ID_UZIVATEL left join PRISTUPOVA_PRAVA pp on p.ID_PRISTPRAV = pp.ID_PRISTUPOVA_PRAVA;
select z.ID_ZARIZENI_NEW, pr.ID_PRACOVISTE_NEW, o.ID_ODDELENI_NEW, pp.ID_PRISTUP_NEW, p.* from PRISTUP_ORG_JEDNOTKA p join ZARIZENI z on p.ID_ZARIZENI = z.ID_ZARIZENI join PRACOVISTE pr on p.ID_PRACOVISTE = pr.ID_PRACOVISTE join ODDELENI o on p.ID_ODDELENI = o.ID_ODDELENI join PRISTUP pp on p.ID_PRISTUP = pp.ID_PRISTUP where p.ST is not NULL;
select ID_ZARIZENI_NEW from ZARIZENI where ID_ZARIZENI = 1;
select ID_UZIVATEL_NEW from UZIVATEL_NEW where ID_UZIVATEL = 1;
update CENIK set ID_CENIK_NEW = 7 where ID_CENIK = 1 ;
EOF
}

# Values the merge compares as text, and the catalogue rules every merge step relies on.
value_checks() {
    cat <<'EOF'
set heading off;
insert into PARTNER (ID_PARTNER, PARTNER) values (1, 'PA1');
insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER) values (1, 'P001', 1);
insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU) values (1, 'SV', 'D1', '01.03.2024');
insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU) values (2, 'SV', 'D2', '01.03.2024');
insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS) values (1, 1, '05.03.2024', '10:11:12.345');
insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM) values (2, 1, '06.03.2024');
insert into DOKLAD_POLOZKA_SK (ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, VARIANTA, ZALOZENI_ZAZNAMU, CAS, ID_VARIANTA, ID_SKLAD, ZNAMENKO, MNOZSTVI)
    values (1, 1, 2, 'V1', '05.03.2024', '08:00:00', 1, 2, -1, 2.5);
insert into DOKLAD_POLOZKA_SK (ID_DOKLAD_POLOZKA, ID_DOKLAD, VARIANTA, ZALOZENI_ZAZNAMU, ID_VARIANTA, ID_SKLAD, ZNAMENKO, MNOZSTVI)
    values (2, 1, 'V1', '05.03.2024', 1, 2, 1, 10);
insert into PARTNER_ZALOHA (ID_PARTNER_ZALOHA, ID_PARTNER, ID_DOKLAD, CASTKA, ZNAMENKO, DATUM) values (1, 1, 1, 150.5, -1, '05.03.2024');
insert into KOPROLOGIE (ID_KOPROLOGIE, ID_PACIENT, ZALOZENI_ZAZNAMU) values (1, 1, '05.03.2024 23:59:59');
insert into TEXT (ID_TEXT, ID_TYP_TEXTU, TEXT) values (1, 5, 'Pozn');
insert into CIL_CESTY (ID_CIL_CESTY, CIL_CESTY, VZDALENOST) values (1, 'Brno', 120);
insert into OBRAZOVA_DOKUMENTACE (ID_OBRAZOVA_DOKUMENTACE, ID_PACIENT, NAZEV, TYP_SOUBORU, ZALOZENI_ZAZNAMU) values (1, 1, 'RTG', 'jpg', '05.03.2024 09:00');
insert into PRIPAD (ID_PACIENT, ID_ZALOZIL, PRIPAD, AKTIVNI) values (1, 1, 'Nezařazené návštěvy', 'O');

select iif(DATETOSTR(timestamp '2024-03-05 07:08:09', '%d.%m.%Y') = '05.03.2024', 'OK', 'FAIL DATETOSTR date') from rdb$database;
select iif(DATETOSTR(timestamp '2024-03-05 07:08:09', '%Y-%m-%d %H:%M:%S %%') = '2024-03-05 07:08:09 %', 'OK', 'FAIL DATETOSTR pattern') from rdb$database;
select iif(DATETOSTR(null, '%d.%m.%Y') is null and snvl(DATETOSTR(null, '%d.%m.%Y'), '') = '', 'OK', 'FAIL DATETOSTR null') from rdb$database;
select iif(snvl(null, 'b') = 'b' and snvl('a', 'b') = 'a' and snvl(cast(5 as char(10)), '') = '5         ', 'OK', 'FAIL snvl') from rdb$database;
select iif(snvl(PAC.PACIENT, '')||snvl(DATETOSTR(DZ.DATUM, '%d.%m.%Y'), '')||snvl(cast(DZ.CAS as char(13)), '') = 'P00105.03.202410:11:12.3450', 'OK', 'FAIL daily record key with time')
    from DENNI_ZAZNAM DZ join PACIENT PAC on DZ.ID_PACIENT=PAC.ID_PACIENT where DZ.ID_DENNI_ZAZNAM = 1;
select iif(snvl(PAC.PACIENT, '')||snvl(DATETOSTR(DZ.DATUM, '%d.%m.%Y'), '')||snvl(cast(DZ.CAS as char(13)), '') = 'P00106.03.2024', 'OK', 'FAIL daily record key without time')
    from DENNI_ZAZNAM DZ join PACIENT PAC on DZ.ID_PACIENT=PAC.ID_PACIENT where DZ.ID_DENNI_ZAZNAM = 2;
select iif(char_length(K) = 100 and trim(K) in ('D1D2V105.03.202408:00:00.0000', 'D1V105.03.2024'), 'OK', 'FAIL stock item key ' || K) from (
    select cast(snvl(D.DOKLAD, '')||snvl(D1.DOKLAD, '')||snvl(DP.VARIANTA, '')||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '') as char(100)) as K from DOKLAD D, DOKLAD D1, DOKLAD_POLOZKA_SK DP WHERE D.DATUM_DOKLADU > '01.01.2023' and DP.ID_DOKLAD=D.ID_DOKLAD and DP.ID_DOKLAD_PREDEK=D1.ID_DOKLAD
    union select cast(snvl(D.DOKLAD, '')||snvl(DP.VARIANTA, '')||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '') as char(100)) as DOKLAD_POLOZKA from DOKLAD D, DOKLAD_POLOZKA_SK DP  WHERE D.DATUM_DOKLADU > '01.01.2023' and DP.ID_DOKLAD=D.ID_DOKLAD and DP.ID_DOKLAD_PREDEK is null );
select iif(snvl(P.PARTNER, '')||snvl(D.DOKLAD, '')||snvl(cast(PZ.CASTKA as char(8)), '')||snvl(cast(PZ.ZNAMENKO as char(2)), '')||DATETOSTR(PZ.DATUM, '%d.%m.%Y') = 'PA1D1150.50  -105.03.2024', 'OK', 'FAIL advance key')
    from PARTNER P, DOKLAD D, PARTNER_ZALOHA PZ where PZ.ID_PARTNER=P.ID_PARTNER and PZ.ID_DOKLAD=D.ID_DOKLAD;
select iif(snvl(PAC.PACIENT, '')||snvl(DATETOSTR(K.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '') = 'P00105.03.2024', 'OK', 'FAIL coprology key') from KOPROLOGIE K, PACIENT PAC where K.ID_PACIENT=PAC.ID_PACIENT;
select iif(snvl(cast(ID_TYP_TEXTU as char(10)), '')||snvl(TEXT, '') = '5         Pozn', 'OK', 'FAIL text key') from TEXT;
select iif(snvl(CIL_CESTY, '')||cast(VZDALENOST as varchar(5)) = 'Brno120', 'OK', 'FAIL destination key') from CIL_CESTY;
select iif(snvl(PAC.PACIENT, '')||snvl(O.NAZEV, '')||snvl(upper(O.TYP_SOUBORU), '')||snvl(datetostr(O.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '') = 'P001RTGJPG05.03.2024', 'OK', 'FAIL imaging key')
    from OBRAZOVA_DOKUMENTACE O, PACIENT PAC where O.ID_PACIENT=PAC.ID_PACIENT;
select iif(cast(sum(ZNAMENKO*MNOZSTVI) as double precision) = 7.5, 'OK', 'FAIL stock sum') from DOKLAD_POLOZKA_SK where (ID_VARIANTA=1) and (ID_SKLAD=2);
select iif(ID_PRIPAD = gen_id(GEN_PRIPAD, 0) and ID_PRIPAD > 0, 'OK', 'FAIL case key from generator') from PRIPAD;
select iif(VERZE = 200629, 'OK', 'FAIL version') from VERZE;
select iif(count(*) = 90, 'OK', 'FAIL table count ' || count(*)) from rdb$relations where rdb$system_flag = 0;
select iif(count(*) = 77, 'OK', 'FAIL generator count ' || count(*)) from rdb$generators where rdb$system_flag = 0;
-- the journal is copied by position: its first columns are fixed
select iif(list(trim(rdb$field_name), ',') = 'ID_ZURNAL,TABULKA,ID_ZAZNAM,DATUM', 'OK', 'FAIL journal columns') from (
    select rdb$field_name from rdb$relation_fields where rdb$relation_name = 'ZURNAL' and rdb$field_position < 4 order by rdb$field_position);
select iif(count(*) = 11, 'OK', 'FAIL journal has ' || count(*) || ' columns') from rdb$relation_fields where rdb$relation_name = 'ZURNAL';
-- a single key ID_T has its generator GEN_T; the other keys belong to the tables listed here
select 'FAIL no generator for ' || trim(r.rdb$relation_name) from rdb$relations r
    join rdb$relation_constraints c on c.rdb$relation_name = r.rdb$relation_name and c.rdb$constraint_type = 'PRIMARY KEY'
    join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name
    where r.rdb$system_flag = 0 and trim(s.rdb$field_name) = 'ID_' || trim(r.rdb$relation_name)
      and not exists (select 1 from rdb$generators g where trim(g.rdb$generator_name) = 'GEN_' || trim(r.rdb$relation_name));
select distinct 'FAIL unexpected key of ' || trim(r.rdb$relation_name) from rdb$relations r
    join rdb$relation_constraints c on c.rdb$relation_name = r.rdb$relation_name and c.rdb$constraint_type = 'PRIMARY KEY'
    join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name
    where r.rdb$system_flag = 0 and trim(s.rdb$field_name) <> 'ID_' || trim(r.rdb$relation_name)
      and trim(r.rdb$relation_name) not in ('UZIVATEL_NEW', 'SKUPINA_OBRAZOVE_DOKUMENTACE', 'DOKLAD_POLOZKA_BV',
          'DOKLAD_POLOZKA_FA', 'DOKLAD_POLOZKA_PD', 'DOKLAD_POLOZKA_UM', 'DOKLAD_POLOZKA_SK', 'DENNI_ZAZNAM_OFTALMO',
          'DENNI_ZAZNAM_ORTOPED', 'DENNI_ZAZNAM_STOMATO', 'DENNI_ZAZNAM_MEKKE_TKANE', 'DZS_ZUB', 'LAB_VAZBY');
-- every merged table carries the change mark; the local tables do not
select 'FAIL no ST in ' || trim(r.rdb$relation_name) from rdb$relations r where r.rdb$system_flag = 0
    and trim(r.rdb$relation_name) not in ('RADA', 'RADA_POLOZKA', 'RADA_PORADOVE_CISLO', 'FRONTA', 'OBJ_PACIENTA', 'ORD_DOBA', 'VERZE', 'NASTAVENI', 'ZURNAL')
    and not exists (select 1 from rdb$relation_fields f where f.rdb$relation_name = r.rdb$relation_name and trim(f.rdb$field_name) = 'ST');
select iif(count(*) = 11, 'OK', 'FAIL tables with ID: ' || count(*)) from rdb$relation_fields where trim(rdb$field_name) = 'ID'
    and trim(rdb$relation_name) in ('PARTNER', 'PACIENT', 'VARIANTA', 'PRIPAD', 'DENNI_ZAZNAM', 'DOKLAD', 'DOKLAD_POLOZKA_BV',
                                    'DOKLAD_POLOZKA_FA', 'DOKLAD_POLOZKA_PD', 'DOKLAD_POLOZKA_SK', 'DOKLAD_POLOZKA_UM');
select iif(count(*) = 0, 'OK', 'FAIL new-id columns in the schema') from rdb$relation_fields where rdb$field_name like 'ID\_%\_NEW' escape '\';
rollback;
EOF
}

{ echo "connect '$db';"; statements; } | run_isql >/dev/null || fail "a statement failed (see above)"

out=$({ echo "connect '$db';"; value_checks; } | run_isql) || fail "a value check failed to run (see above)"
if grep -q FAIL <<<"$out"; then
    grep FAIL <<<"$out" >&2
    fail "value checks failed"
fi
echo "check-schema: $(grep -c OK <<<"$out") value checks and every statement passed"
