#pragma once
// The comments and groups that the repository's tables in "NetDB" hold for workstations: rows of
// "P_comm.db" (GUID, commentaire), "Groupes.db" (NoGroupe, Nom, Parent) and "guidgrp.db" (GUID,
// NoGroupe). A row ties to a workstation when its GUID is the workstation's name or its file's base
// name (letter case ignored). The tables are only read.
#include <map>
#include <string>

namespace varnolt::report {

class SiteTables {
public:
    // Reads the tables in `netDbFolder`; a missing table reads as empty. Raises EDatabaseError when
    // a table that is there cannot be read.
    static SiteTables Read(const std::string& netDbFolder);

    std::string CommentOf(const std::string& name, const std::string& baseName) const;
    // The group path from the root, joined by " / "; empty when the workstation is in no group.
    std::string GroupOf(const std::string& name, const std::string& baseName) const;

    std::size_t CommentCount() const { return comments_.size(); }
    std::size_t MemberCount() const { return memberships_.size(); }

private:
    struct Group {
        std::string Name;
        long long Parent = 0;
    };
    std::string groupPath(long long number) const;
    static std::string lookup(const std::map<std::string, std::string>& byGuid, const std::string& name,
                              const std::string& baseName);

    std::map<std::string, std::string> comments_;    // upper-case GUID -> comment
    std::map<std::string, std::string> memberships_; // upper-case GUID -> group path
    std::map<long long, Group> groups_;
};

} // namespace varnolt::report
