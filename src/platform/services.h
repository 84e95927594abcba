#pragma once

#include <QDateTime>
#include <QList>
#include <cstdint>
#include <random>

// The help file, opened at its contents or at a context number.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents() = 0;
    virtual void showContext(int context) = 0;
};

// Remembers what was asked of it; for tests and for a program without a display.
class RecordingHelpViewer : public HelpViewer {
public:
    void showContents() override { requests.append(0); }
    void showContext(int context) override { requests.append(context); }
    QList<int> requests; // 0 stands for the contents
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

// The program's one source of chance: uniform numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

// Hands out the given numbers in turn, starting over when they run out.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(QList<double> values) : values_(std::move(values)) {}
    double next() override
    {
        if (values_.isEmpty())
            return 0.0;
        const double v = values_[at_];
        at_ = (at_ + 1) % values_.size();
        return v;
    }

private:
    QList<double> values_;
    qsizetype at_ = 0;
};
