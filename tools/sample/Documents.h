#pragma once

#include "Session.h"

namespace sample {

// Document kinds of the practice.
enum DocumentKind {
    kInvoice = 220,
    kCash = 610,
    kBankStatement = 710,
    kStockReceipt = 1010,
    kStockIssue = 1020,
    kStockTransfer = 1040,
    kOwnerAccount = 1110,
};
// The target store that marks a stock-transfer document as a stock closing.
inline constexpr int kClosingStore = 666;

// A document being written: its key and number are issued when it is opened, its items go in as they
// come and the header, with their total, when it is closed.
struct Document {
    int id = 0;
    int kind = 0;
    QString series, number;
    int day = 0;
    int partner = -1;    // index into Practice::partners, -1 none
    int store = -1;      // index into Practice::stores, -1 none
    int targetStore = 0; // ID_SKLAD_CIL
    const Document* predecessor = nullptr;
    double total = 0;
    double paid = 0;
};

Document openDocument(Session& s, int kind, const char* series, int day, int partner,
                      const Document* predecessor = nullptr);
void closeDocument(Session& s, const Document& d);

struct ItemValues {
    const Card* card = nullptr; // none for payments
    QString text;               // the item's name when it has no card
    double quantity = 1;
    double price = 0;
    int dailyRecord = 0; // 0 none
    int sign = -1;       // stock items: 1 in, -1 out
    int store = -1;      // stock items: index into Practice::stores
    QTime time;          // invalid: a moment of the working day by chance

    // An item of a card sold or used at a visit.
    static ItemValues sold(const Card& card, double quantity, double price, int dailyRecord = 0);
    // A stock movement of a card in a store (-1: the document's store).
    static ItemValues moved(const Card& card, double quantity, double price, int sign, int store = -1);
    // A payment or a summary line without a card.
    static ItemValues paid(const QString& text, double price);
};
// Inserts an item into the item table of the document's kind; returns its key.
int addItem(Session& s, Document& d, const ItemValues& v);

// Stock movements.
void stockReceipt(Session& s, int day);
void stockTransfer(Session& s, int day);
void stockClosing(Session& s, int day, int store);
// Marks the stock items made before each store's last closing as closed, as the practice program does.
void closeStockPeriods(Session& s);

// How an owner's account is paid: in cash, or by an invoice that is paid through the bank or stays a
// receivable; by chance unless chosen.
enum class Settlement { ByChance, Cash, Bank, Receivable };
// Pays an owner's account; days after the visit are kept within `lastDay`.
void settleAccount(Session& s, const Document& account, int lastDay, Settlement how);
// An advance a client paid in cash.
void advance(Session& s, int partner, int day);
// A sale over the counter.
void salesReceipt(Session& s, int day);
// A trip in the practice's car, now and then billed to a client.
void trip(Session& s, int day);

} // namespace sample
