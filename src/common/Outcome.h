#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// What work that can fail came to: the value it made, or why it failed, in words for the
// operator (with the engine's own message where there is one). The caller decides whether and
// how the operator is told; work below the windows never shows a box itself.
template <typename T = std::monostate>
class Outcome
{
public:
    Outcome(T value = T()) : m_value(std::move(value)) {}
    static Outcome failure(QString why)
    {
        Outcome outcome;
        outcome.m_value.reset();
        outcome.m_why = std::move(why);
        return outcome;
    }

    bool ok() const { return m_value.has_value(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    // Empty when the work succeeded.
    const QString &why() const { return m_why; }

private:
    std::optional<T> m_value;
    QString m_why;
};
