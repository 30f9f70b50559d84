// The runtime kernel in one include: values, calls by name, events, clocks, the loop and timers.
#pragma once

#include "runtime/kernel/Clock.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/Event.h"
#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"
#include "runtime/kernel/Object.h"
#include "runtime/kernel/Timer.h"
#include "runtime/kernel/Value.h"
