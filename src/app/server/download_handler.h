#pragma once

#include "app/server/request_callbacks.h"
#include "platform/framework/network/downloader.h"

namespace tavro {

/// Downloads with a pair of callbacks. Other subscribers of the downloader's events see the outcome as well.
class DownloadHandler {
public:
    using Callbacks = RequestCallbacks<DownloadSucceededEvent, DownloadFailedEvent>;
    using DownloadCallback = Callbacks::Pair;

    DownloadHandler(Downloader& download, EventBus& events) : m_Download(download), m_Callbacks(events) {}

    void AddDownload(const std::string& downloadPath, const std::string& downloadUri, std::any userData = {},
                     DownloadCallback callback = {}) {
        m_Callbacks.Add(m_Download.AddDownload(downloadPath, downloadUri, std::move(userData)), std::move(callback));
    }

    int32_t TotalAgentCount() const { return m_Download.TotalAgentCount; }

private:
    Downloader& m_Download;
    Callbacks m_Callbacks;
};

}  // namespace tavro
