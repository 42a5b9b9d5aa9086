# The physics glue (the only code that includes Box2D) and the ray sensors.
list(APPEND ENGINE_SOURCES
  Tools/Miscellaneous/Physics.cpp
  Tools/Miscellaneous/PhysicsBody.cpp
  Tools/Miscellaneous/PhysicsDebugDraw.cpp
  Tools/Miscellaneous/PhysicsJoint.cpp
  Tools/Miscellaneous/PhysicsShape.cpp
  Tools/Miscellaneous/PhysicsWorld.cpp
  Tools/Miscellaneous/PhysicsWorldDraw.cpp
  Tools/Miscellaneous/Raycaster.cpp
)
