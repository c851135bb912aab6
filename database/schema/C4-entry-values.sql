-- @postgres
-- Values the screens write from a fixed choice: a department shift's in-use flag (QBI010) and an
-- employee's union memberships (QAI010, QDI090), check boxes, Y or N; a dorm occupant's kind, of
-- the occupant combo (QII020: employee, labourer, outsider, contractor). The rows already kept are
-- left as they are (NOT VALID).
ALTER TABLE QB010MS ADD CONSTRAINT CK_QB010MS_USE_YN CHECK (USE_YN IN ('Y', 'N')) NOT VALID;
-- @postgres
ALTER TABLE QI020MS ADD CONSTRAINT CK_QI020MS_LODG_PERS_TYPE CHECK (LODG_PERS_TYPE IN ('1', '2', '3', '4')) NOT VALID;
-- @postgres
ALTER TABLE QA010MS ADD CONSTRAINT CK_QA010MS_EMP_LUNI_YN CHECK (EMP_LUNI_YN IN ('Y', 'N')) NOT VALID;
-- @postgres
ALTER TABLE QA010MS ADD CONSTRAINT CK_QA010MS_EMP_NEWLUNI_YN CHECK (EMP_NEWLUNI_YN IN ('Y', 'N')) NOT VALID;
