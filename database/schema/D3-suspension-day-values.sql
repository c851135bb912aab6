-- @postgres
-- The added suspension days of a pay month (QB110MS) as their screens take them (QDI340 and its
-- worksheet import): never below zero, as the pay run takes the paid days of the period less these
-- and fewer than none would pay the fixed allowances beyond their whole. The rows already kept are
-- left as they are (NOT VALID).
ALTER TABLE QB110MS ADD CONSTRAINT CK_QB110MS_ADD_HOLI_DAY CHECK (ADD_HOLI_DAY >= 0) NOT VALID;
