// The record of the gateway connection: the text socket, the failed-send count, the keep-alive
// reference time and reply samples, packet timing stamps, the stored gateway address and the
// name lists the shell registers. Private to the core; it has no behaviour of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/net/TextSocket.h"

namespace bc {

struct NetSocket {
    int32_t iSendPktErrCnt = 0;
    int64_t iPingTimerCount = 0;  // ms of the process clock
    int32_t iAverageRspPingTimes = 1;
    int32_t iRecordRspPing = 0;
    int32_t iBlowPing = 1000;
    double iDebugPacketTimer1 = 0;
    double iDebugPacketTimer2 = 0;
    std::string sProxyIP;
    int32_t iProxyPort = 0;
    bool bSocketMode = false;
    bool bSendPktError = false;
    int32_t iRecordPktLen = 0;
    int32_t iPktWarnningLen = 6;
    std::shared_ptr<rt::TextSocket> mXMLSocket = std::make_shared<rt::TextSocket>();
    std::vector<double> iRspPingTimerData;
    std::vector<std::string> sDontLogPacket;
    std::vector<std::string> sDisconnectPacket;
};

}  // namespace bc
