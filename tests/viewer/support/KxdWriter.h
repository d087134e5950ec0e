#pragma once

#include "platform/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <map>
#include <utility>
#include <vector>

// Builds exchange files byte by byte, for the tests, the benchmark and the fuzz corpora. Block helpers take
// the fields by name; a field not given is blanks. Values are written in Windows-1250, cut or padded with
// blanks to the field's width. The low-level helpers write anything, also what a reader must reject.
class KxdWriter {
public:
    using Fields = std::map<QString, QString>;

    KxdWriter& Header() { return Raw(QByteArray(100, 'H')); }
    KxdWriter& Tag(const char* tag) { return Raw(QByteArray(tag, 2)); }
    KxdWriter& Raw(const QByteArray& bytes) {
        bytes_ += bytes;
        return *this;
    }
    KxdWriter& Field(const QString& text, int width) {
        return Raw(cp1250::encode(text).left(width).leftJustified(width, ' '));
    }
    KxdWriter& Length(qint64 value) { return Raw(QByteArray::number(value).rightJustified(10, ' ')); }

    KxdWriter& PA(const Fields& fields = {}) {
        return Block("PA", fields,
                     {{"PartnerNazev", 51}, {"ID_Trida_Partnera", 6}, {"Prijmeni", 30}, {"Jmeno", 20}, {"Titul", 10},
                      {"Apendix", 10}, {"Identifikator", 11}, {"DIC", 15}, {"Ulice", 30}, {"PSC", 6}, {"Obec", 30},
                      {"ChovnaStanice", 30}, {"PlatceDPH", 1}, {"Dodatek", 30}});
    }
    KxdWriter& PC(const Fields& fields = {}, const QByteArray& poznamka = {}, const QByteArray& skipped = {}) {
        Tag("PC").Length(poznamka.size()).Length(skipped.size());
        Fixed(fields, {{"PacientNazev", 51}, {"Pohlavi", 30}, {"Druh", 30}, {"Rasa", 30}, {"Kod_Tetovaci", 20},
                       {"Kod_V_PK", 20}, {"Kod_RID", 20}, {"Lyssetka", 12}, {"Farma", 10}, {"Katastr", 10},
                       {"Barva", 30}, {"Datum_Narozeni", 10}, {"Rok_Narozeni", 4}, {"Datum_Registrace", 10},
                       {"Hmotnost", 6}, {"Obec", 30}, {"Dulezite", 30}});
        return Raw(poznamka).Raw(skipped);
    }
    KxdWriter& DZ(const Fields& fields = {}, const QByteArray& dekurs = {}) {
        Tag("DZ").Length(dekurs.size());
        Fixed(fields, {{"Datum", 10}, {"Cas", 5}, {"DiagnozaPopis", 100}, {"Hodnoceni", 20}});
        return Raw(dekurs);
    }
    KxdWriter& DH(const Fields& fields = {}) {
        return Block("DH", fields,
                     {{"Cas", 5}, {"Teplota", 4}, {"Tep", 4}, {"Dech", 4}, {"Tlak_Dya", 4}, {"Tlak_Sys", 4},
                      {"Hmotnost", 6}});
    }
    KxdWriter& VO(const Fields& fields = {}) {
        return Block("VO", fields, {{"Datum", 10}, {"VariantaNazev", 50}, {"Typ", 4}});
    }
    KxdWriter& KO(const Fields& fields = {}) { return Block("KO", fields, {{"Datum", 10}, {"Vysledek", 20}}); }
    KxdWriter& LB(const Fields& fields = {}) {
        return Block("LB", fields,
                     {{"Datum", 10}, {"Klic", 10}, {"Kod", 4}, {"Nazev", 24}, {"Vysledek", 8}, {"Hodnoceni", 4}});
    }

    const QByteArray& Bytes() const { return bytes_; }

    void Save(const QString& path) const {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes_);
    }

private:
    using Layout = std::vector<std::pair<QString, int>>;

    KxdWriter& Block(const char* tag, const Fields& fields, const Layout& layout) {
        Tag(tag);
        return Fixed(fields, layout);
    }
    KxdWriter& Fixed(const Fields& fields, const Layout& layout) {
        for (const auto& [name, width] : layout) {
            const auto value = fields.find(name);
            Field(value == fields.end() ? QString() : value->second, width);
        }
        return *this;
    }

    QByteArray bytes_;
};
