#include "ResultBackup.h"

#include "fb/Error.h"
#include "fb/Service.h"

#include <QFile>
#include <chrono>

namespace {

// The backup that the completion makes of every result: limbo transactions left out, and the record
// versions nobody needs left where they are; nothing but its failure leaves the thread.
QString backUp(const QString& copy, const QString& backup, const QString& user, const QString& password) {
    QString failure;
    try {
        fb::Service service(QString(), user, password);
        service.attach();
        service.startBackup(copy, backup, true, false, false);
        for (QString line; service.nextLine(line);) {
        }
        service.detach();
    } catch (const fb::Error& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    QFile::remove(copy);
    return failure;
}

} // namespace

TResultBackup::TResultBackup(const QString& workingCopy, const QString& copy, const QString& backup,
                             const QString& user, const QString& password)
    : workingCopy_(workingCopy), backup_(backup),
      failure_(std::async(std::launch::async, backUp, copy, backup, user, password)) {}

TResultBackup::~TResultBackup() {
    if (failure_.valid())
        failure_.wait();
}

void TResultBackup::Wait(const std::function<void()>& waiting) {
    while (failure_.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        waiting();
    const QString failure = failure_.get();
    if (!failure.isEmpty())
        throw fb::Error(QStringLiteral("Zálohování databáze %1 do souboru %2 skončilo chybou:\n%3")
                            .arg(workingCopy_, backup_, failure));
}
