// The display list in one include.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/DumpTree.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"
