#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace ledgora::bench {

// Milliseconds of one kind of call, for reading off percentiles.
class Series {
public:
    void reserve(std::size_t count) { m_values.reserve(count); }
    void add(double ms) { m_values.push_back(ms); }
    bool empty() const { return m_values.empty(); }
    double at(double q) const {
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
    double max() const { return *std::max_element(m_values.begin(), m_values.end()); }

private:
    std::vector<double> m_values;
};

// Per-call wall and thread CPU times in milliseconds; their percentiles go out as counters. The CPU time
// leaves out waiting for the disk and for other processes, so it stays readable on a busy machine.
class Samples {
public:
    Samples(benchmark::State &state, std::size_t expected) : m_state(state) {
        m_wall.reserve(expected);
        m_cpu.reserve(expected);
    }

    // Runs one measured call; the benchmark's iteration time is its wall time.
    template <typename Call> auto measure(Call &&call) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        auto result = call();
        const double cpu = threadCpuMs() - cpuStart;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        m_state.SetIterationTime(took.count());
        m_wall.add(took.count() * 1000.0);
        m_cpu.add(cpu);
        return result;
    }

    void report(double targetMs) {
        if (m_wall.empty())
            return;
        m_state.counters["p50_ms"] = m_wall.at(0.50);
        m_state.counters["p95_ms"] = m_wall.at(0.95);
        m_state.counters["p99_ms"] = m_wall.at(0.99);
        m_state.counters["max_ms"] = m_wall.max();
        m_state.counters["cpu_p50_ms"] = m_cpu.at(0.50);
        m_state.counters["cpu_p95_ms"] = m_cpu.at(0.95);
        m_state.counters["target_ms"] = targetMs;
        m_state.counters["p95_ok"] = m_wall.at(0.95) < targetMs ? 1 : 0;
    }

    static double threadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
    }
    static double wallMs() {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    benchmark::State &m_state;
    Series m_wall;
    Series m_cpu;
};

} // namespace ledgora::bench
