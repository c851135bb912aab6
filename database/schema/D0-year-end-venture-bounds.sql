-- The tiers of a year's direct venture investments (VENT_SHARE 2 to 4) carry their bounds: each
-- share counts for the part of the year's investments from AMT_FROM up to AMT_TO (100 % up to 30M,
-- 70 % from 30M to 50M, 30 % above 50M). No source confirms them yet: the rows stay UNCONF_YN 'Y'.
UPDATE QH027MS SET AMT_FROM = NULL, AMT_TO = 30000000
 WHERE PARM_CODE = 'VENT_SHARE' AND SEQ_NO = 4 AND FROM_DATE = '2020-01-01';
UPDATE QH027MS SET AMT_FROM = 30000000, AMT_TO = 50000000
 WHERE PARM_CODE = 'VENT_SHARE' AND SEQ_NO = 3 AND FROM_DATE = '2020-01-01';
UPDATE QH027MS SET AMT_FROM = 50000000, AMT_TO = NULL
 WHERE PARM_CODE = 'VENT_SHARE' AND SEQ_NO = 2 AND FROM_DATE = '2020-01-01';
