#pragma once

#include <QThread>

// How urgent a piece of background work is; it sets the priority of the thread that does it.
enum class QualityOfService { Background, Utility, Default, UserInitiated, UserInteractive };

inline QThread::Priority threadPriority(QualityOfService quality) {
    switch (quality) {
    case QualityOfService::Background:
        return QThread::LowestPriority;
    case QualityOfService::Utility:
        return QThread::LowPriority;
    case QualityOfService::Default:
        return QThread::NormalPriority;
    case QualityOfService::UserInitiated:
        return QThread::HighPriority;
    case QualityOfService::UserInteractive:
        return QThread::HighestPriority;
    }
    return QThread::NormalPriority;
}
