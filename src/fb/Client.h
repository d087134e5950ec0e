#pragma once

#include "Error.h"

#include <firebird/Interface.h>

#include <QString>

// Access to the Firebird client library's master interface and the status handling every call shares.
namespace fb::client {

Firebird::IMaster* master();
Firebird::IProvider* provider();
Firebird::IUtil* util();

// A throwing status wrapper that owns its status object.
class Status : public Firebird::ThrowStatusWrapper {
public:
    Status() : ThrowStatusWrapper(master()->getStatus()) {}
    ~Status() { dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
};

// The engine's text of a failed call.
QString describe(const Firebird::FbException& e);

// Runs a call into the client library and turns its failure into fb::Error with the engine's message.
template <class F>
decltype(auto) guarded(F&& call) {
    try {
        return call();
    } catch (const Firebird::FbException& e) {
        throw Error(describe(e));
    }
}

// A parameter block builder, disposed on scope exit.
class Builder {
public:
    explicit Builder(unsigned kind);
    ~Builder() { builder_->dispose(); }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    Firebird::IXpbBuilder* operator->() const { return builder_; }

private:
    Firebird::IXpbBuilder* builder_;
};

// Releases an interface on scope exit unless it was handed on.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : p_(p) {}
    ~Ref() { reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& o) noexcept : p_(o.release()) {}
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = o.release();
        }
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* release() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    void reset(T* p = nullptr) {
        if (p_)
            p_->release();
        p_ = p;
    }

private:
    T* p_ = nullptr;
};

} // namespace fb::client
