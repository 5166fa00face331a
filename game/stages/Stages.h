// Every stage class, for the stage dispatch.
#pragma once

#include "stages/GameScene1.h"
#include "stages/GameScene10.h"
#include "stages/GameScene11.h"
#include "stages/GameScene12.h"
#include "stages/GameScene2.h"
#include "stages/GameScene3.h"
#include "stages/GameScene4.h"
#include "stages/GameScene5.h"
#include "stages/GameScene6.h"
#include "stages/GameScene7.h"
#include "stages/GameScene8.h"
#include "stages/GameScene9.h"
