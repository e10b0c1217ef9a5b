# What an installation holds beside the libraries and their headers.

include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zelk)
install(EXPORT zelk NAMESPACE zelk:: FILE zelkTargets.cmake DESTINATION ${package_dir})
write_basic_package_version_file(zelkConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES
    cmake/zelkConfig.cmake
    cmake/ZelkStampVersion.cmake
    ${PROJECT_BINARY_DIR}/zelkConfigVersion.cmake
    DESTINATION ${package_dir})

# zelk.pc names its folders relative to itself, so that an installation can be moved.
file(RELATIVE_PATH ZELK_PC_TO_INCLUDEDIR
    ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/zelk.pc.in zelk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zelk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(DIRECTORY DESTINATION ${ZELK_INSTALL_HOME})

# zelk_install_program(<target>)
#
# Installs a program so that it finds the libraries wherever the installation is moved.
function(zelk_install_program target)
    file(RELATIVE_PATH to_libdir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH $ORIGIN/${to_libdir})
    install(TARGETS ${target})
endfunction()
