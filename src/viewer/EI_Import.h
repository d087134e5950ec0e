#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The viewer's model of the patient exchange files (*.kxd): a tree of collections that own their items,
// read by TKalmorViewPacientData. Every string property holds the field text exactly as decoded from the
// file; fixed-width fields keep their trailing blanks.

// An error while reading exchange files. Message is the Czech text the user sees; FileName names the file
// being read when there was one.
class EKalmorData : public std::runtime_error {
public:
    explicit EKalmorData(const QString& message, const QString& fileName = {});
    QString Message;
    QString FileName;
};

// A collection that owns its items and knows its owner. Items keep their address for their whole life, so
// their own sub-collections can point back at them.
template <class Item, class Owner>
class TOwnedCollection {
public:
    explicit TOwnedCollection(Owner* owner) : owner_(owner) {}
    TOwnedCollection(const TOwnedCollection&) = delete;
    TOwnedCollection& operator=(const TOwnedCollection&) = delete;

    Owner* GetOwner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    Item& Items(int index) const {
        if (index < 0 || index >= Count())
            throw EKalmorData(QStringLiteral("Index seznamu je mimo meze (%1)").arg(index));
        return *items_[index];
    }
    Item& operator[](int index) const { return Items(index); }
    Item& Add() {
        items_.push_back(std::make_unique<Item>(static_cast<typename Item::Collection*>(this)));
        return *items_.back();
    }
    void Clear() { items_.clear(); }

private:
    Owner* owner_;
    std::vector<std::unique_ptr<Item>> items_;
};

template <class CollectionT>
class TKalmorItem {
public:
    using Collection = CollectionT;
    explicit TKalmorItem(CollectionT* collection) : collection_(collection), index_(collection->Count()) {}
    CollectionT* GetCollection() const { return collection_; }
    int Index() const { return index_; }

private:
    CollectionT* collection_;
    int index_;
};

class TKalmorViewPacientData;
class TPartner;
class TPacient;
class TDenniZaznam;
class TPartneri;
class TPacienti;
class TDenniZaznamy;
class TDenniZaznamHodnoty;
class TLaboratorniVysledky;
class TVakcinaceOdcerveni;
class TKoprologie;

class TDenniZaznamHodnota : public TKalmorItem<TDenniZaznamHodnoty> {
public:
    using TKalmorItem::TKalmorItem;
    QString Cas, Teplota, Tep, Dech, Tlak_Dya, Tlak_Sys, Hmotnost;
};

class TDenniZaznamHodnoty : public TOwnedCollection<TDenniZaznamHodnota, TDenniZaznam> {
    using TOwnedCollection::TOwnedCollection;
};

// The bytes of a daily record's text. They stay where they are in the bytes of their file, which the texts
// of a file share, so that reading a file copies no text; the file's bytes live as long as any of its texts.
class TDekurs {
public:
    TDekurs() = default;
    TDekurs(const QByteArray& file, qsizetype offset, qsizetype size) : file_(file), offset_(offset), size_(size) {}
    QByteArrayView View() const { return QByteArrayView(file_.constData() + offset_, size_); }
    qsizetype Size() const { return size_; }
    bool IsEmpty() const { return size_ == 0; }

private:
    QByteArray file_;
    qsizetype offset_ = 0;
    qsizetype size_ = 0;
};

class TDenniZaznam : public TKalmorItem<TDenniZaznamy> {
public:
    explicit TDenniZaznam(TDenniZaznamy* collection) : TKalmorItem(collection), DenniZaznamHodnoty(this) {}
    TDenniZaznamHodnoty DenniZaznamHodnoty;
    QString Datum, Cas, DiagnozaPopis, Hodnoceni;
    qint32 DekursSize = 0;
    TDekurs Dekurs; // the daily record's text, raw bytes as stored in the file
};

class TDenniZaznamy : public TOwnedCollection<TDenniZaznam, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TLaboratorniVysledek : public TKalmorItem<TLaboratorniVysledky> {
public:
    using TKalmorItem::TKalmorItem;
    QString Datum, Klic, Kod, Nazev, Vysledek, Hodnoceni;
};

class TLaboratorniVysledky : public TOwnedCollection<TLaboratorniVysledek, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TVakcinOdcerv : public TKalmorItem<TVakcinaceOdcerveni> {
public:
    using TKalmorItem::TKalmorItem;
    QString Datum, VariantaNazev, Typ;
};

class TVakcinaceOdcerveni : public TOwnedCollection<TVakcinOdcerv, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TKoprol : public TKalmorItem<TKoprologie> {
public:
    using TKalmorItem::TKalmorItem;
    QString Datum, Vysledek;
};

class TKoprologie : public TOwnedCollection<TKoprol, TPacient> {
    using TOwnedCollection::TOwnedCollection;
};

class TPacient : public TKalmorItem<TPacienti> {
public:
    explicit TPacient(TPacienti* collection)
        : TKalmorItem(collection), DenniZaznamy(this), LaboratorniVysledky(this), VakcinaceOdcerveni(this),
          Koprologie(this) {}
    TDenniZaznamy DenniZaznamy;
    TLaboratorniVysledky LaboratorniVysledky;
    TVakcinaceOdcerveni VakcinaceOdcerveni;
    TKoprologie Koprologie;
    QString PacientNazev, Pohlavi, Druh, Rasa, Kod_Tetovaci, Kod_V_PK, Kod_RID, Lyssetka, Farma, Katastr, Barva,
        Datum_Narozeni, Rok_Narozeni, Datum_Registrace, Hmotnost, Obec, Dulezite;
    QString Poznamka; // raw note text, without tab replacement
};

class TPacienti : public TOwnedCollection<TPacient, TPartner> {
    using TOwnedCollection::TOwnedCollection;
};

class TPartner : public TKalmorItem<TPartneri> {
public:
    explicit TPartner(TPartneri* collection) : TKalmorItem(collection), Pacienti(this) {}
    TPacienti Pacienti;
    QString PartnerNazev, Prijmeni, Jmeno, Titul, Apendix, Identifikator, DIC, Ulice, PSC, Obec, ChovnaStanice,
        PlatceDPH, Dodatek, ID_Trida_Partnera;
    QString Poznamka; // not stored in exchange files; stays empty
};

// The partners of one load, with the texts the viewer shows for its items. Items are addressed by their
// 0-based positions; a position out of range raises EKalmorData.
class TPartneri : public TOwnedCollection<TPartner, TKalmorViewPacientData> {
public:
    using TOwnedCollection::TOwnedCollection;

    QString GetPACaption(int pa) const;
    QString GetPA(int pa) const;
    QString GetPCCaption(int pa, int pc) const;
    QString GetPC(int pa, int pc) const;
    QString GetPCPoznamka(int pa, int pc) const;
    QString GetDZCaption(int pa, int pc, int dz) const;
    QString GetDZ(int pa, int pc, int dz) const;
    QByteArrayView GetDZDekurs(int pa, int pc, int dz) const;
    qint32 GetDZDekursSize(int pa, int pc, int dz) const;
    QString GetDHCaption(int pa, int pc, int dz, int dh) const;
    QString GetDH(int pa, int pc, int dz, int dh) const;
    QString GetVOCaption(int pa, int pc, int vo) const;
    QString GetVO(int pa, int pc, int vo) const;
    QString GetKOCaption(int pa, int pc, int ko) const;
    QString GetKO(int pa, int pc, int ko) const;
    QString GetLBCaption(int pa, int pc, int lb) const;
    QString GetLB(int pa, int pc, int lb) const;

private:
    TPacient& Pacient(int pa, int pc) const { return Items(pa).Pacienti.Items(pc); }
    TDenniZaznam& DenniZaznam(int pa, int pc, int dz) const { return Pacient(pa, pc).DenniZaznamy.Items(dz); }
};

// Reads one exchange file held in memory and appends its partner to partneri. Raises EKalmorData on an
// unknown first block, a bad length field or a block that runs past the end of the data; never reads
// outside it. Partners and patients read before the error stay in partneri.
void ReadExchangeFile(const QByteArray& bytes, TPartneri& partneri);

// Removes blanks and control characters from both ends.
QString TrimText(const QString& text);

// Reads every exchange file of a folder into Partneri.
class TKalmorViewPacientData {
public:
    // Asks the user for text: caption, prompt and preset text in, the answer out. Cancel answers the preset.
    using InputBoxFn = std::function<QString(const QString& caption, const QString& prompt, const QString& value)>;

    TKalmorViewPacientData();

    QString FilePath;
    QStringList Files;     // full names of the exchange files found by the last search
    InputBoxFn OnInputBox; // without it every question counts as cancelled

    TPartneri& Partneri() const { return *partneri_; }
    // The partners of the current model, shared with whoever shows them: a later load builds a new set and
    // leaves this one as it was.
    std::shared_ptr<TPartneri> PartneriRef() const { return partneri_; }

    // Finds the exchange files of FilePath and reads them, asking for another folder while none are found.
    // The model is replaced only when files are read; an error in a file ends the read, and the partners
    // read before it stay in the new model.
    void Load();

    QString GetPACaption(int pa) const { return partneri_->GetPACaption(pa); }
    QString GetPA(int pa) const { return partneri_->GetPA(pa); }
    QString GetPCCaption(int pa, int pc) const { return partneri_->GetPCCaption(pa, pc); }
    QString GetPC(int pa, int pc) const { return partneri_->GetPC(pa, pc); }
    QString GetPCPoznamka(int pa, int pc) const { return partneri_->GetPCPoznamka(pa, pc); }
    QString GetDZCaption(int pa, int pc, int dz) const { return partneri_->GetDZCaption(pa, pc, dz); }
    QString GetDZ(int pa, int pc, int dz) const { return partneri_->GetDZ(pa, pc, dz); }
    QByteArrayView GetDZDekurs(int pa, int pc, int dz) const { return partneri_->GetDZDekurs(pa, pc, dz); }
    qint32 GetDZDekursSize(int pa, int pc, int dz) const { return partneri_->GetDZDekursSize(pa, pc, dz); }
    QString GetDHCaption(int pa, int pc, int dz, int dh) const { return partneri_->GetDHCaption(pa, pc, dz, dh); }
    QString GetDH(int pa, int pc, int dz, int dh) const { return partneri_->GetDH(pa, pc, dz, dh); }
    QString GetVOCaption(int pa, int pc, int vo) const { return partneri_->GetVOCaption(pa, pc, vo); }
    QString GetVO(int pa, int pc, int vo) const { return partneri_->GetVO(pa, pc, vo); }
    QString GetKOCaption(int pa, int pc, int ko) const { return partneri_->GetKOCaption(pa, pc, ko); }
    QString GetKO(int pa, int pc, int ko) const { return partneri_->GetKO(pa, pc, ko); }
    QString GetLBCaption(int pa, int pc, int lb) const { return partneri_->GetLBCaption(pa, pc, lb); }
    QString GetLB(int pa, int pc, int lb) const { return partneri_->GetLB(pa, pc, lb); }

private:
    void FindFiles(const QString& folder);
    void ReadFiles();

    std::shared_ptr<TPartneri> partneri_;
};
