#pragma once

#include <QString>
#include <QVariantMap>
#include <concepts>
#include <type_traits>

// An enum class of one domain's failure codes, declared by the library that owns the domain together with
// `QString errorDomain(Code)`: the domain's name as console lines print it.
template <typename Code>
concept ErrorCode = std::is_enum_v<Code> && requires(Code code) {
    { errorDomain(code) } -> std::convertible_to<QString>;
};

// A failure as the app reports it: a domain, a code, a readable description and details.
struct Error {
    template <ErrorCode Code>
    Error(Code failure, QString text, QVariantMap details = {})
        : domain(errorDomain(failure)), code(int(failure)), description(std::move(text)),
          userInfo(std::move(details)) {}

    QString domain;
    int code = 0;
    QString description;
    QVariantMap userInfo;

    // Whether this is that failure of that domain.
    template <ErrorCode Code> bool is(Code failure) const {
        return code == int(failure) && domain == errorDomain(failure);
    }

    QString localizedDescription() const { return description; }
    // The form objects print themselves in console lines: domain, code, description and details.
    QString fullDescription() const;
    QString userInfoDescription() const;
    QString debugDescription() const;
};

// The domain of the platform's own failures (files, the object store).
QString platformErrorDomain();
