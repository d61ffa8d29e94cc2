#pragma once

namespace ledgora {

// Counts failed password attempts against a limit.
class FailureCounter {
public:
    static constexpr int DefaultLimit = 3;

    explicit FailureCounter(int limit = DefaultLimit) : m_limit(limit) {}

    // Records one failure; true only for the failure that reaches the limit, so later ones are
    // told apart from the one that ends the attempt.
    bool fail() { return ++m_count == m_limit; }
    int count() const { return m_count; }
    int limit() const { return m_limit; }

private:
    int m_limit;
    int m_count = 0;
};

} // namespace ledgora
